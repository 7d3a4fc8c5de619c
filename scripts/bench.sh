#!/usr/bin/env bash
# Runs the benchmarks of a build directory: the I/O floor program, then every *_bench program
# (the import and export benchmarks print their per-article and per-message figures and their
# ratios to the floors they measured in the same run).  Usage: scripts/bench.sh <build dir>
set -euo pipefail
build="${1:-build}"
bench="$build/bench"
if [ ! -x "$bench/io_floor" ]; then
  echo "bench: $bench/io_floor not built; run 'make build' first" >&2
  exit 1
fi
echo "== I/O floor (10,000 articles of 2-4 KB) =="
"$bench/io_floor" 10000 3
status=0
for program in "$bench"/*_bench; do
  [ -x "$program" ] || continue
  echo
  echo "== $(basename "$program") =="
  "$program" || status=1
done
exit $status
