#!/usr/bin/env bash
# Lays out the sample gateway in BUILD/demo, runs an import and an export on it with the
# built vorkel, and shows what came out where.  Works in a terminal and without one.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-build}" && pwd)
vorkel="$build/vorkel"
demo="$build/demo"
[ -x "$vorkel" ] || { echo "demo: $vorkel is not built (run make build)" >&2; exit 1; }

rm -rf "$demo"
"$here/samples/make-tree.sh" "$demo"
drive="$demo/c"
export VORKEL_DRIVES="C=$drive"

section() { printf '\n=== %s\n' "$*"; }

# Lists a gateway directory of drive C, without the placeholder files.
show_dir() {
  local dir="$drive/$1"
  printf -- '--- C:\\%s\n' "$(printf '%s' "$1" | tr '/' '\\')"
  if [ -n "$(ls -A "$dir" 2>/dev/null | grep -v '^\.gitkeep$')" ]; then
    (cd "$dir" && ls -l --time-style=+ | grep -v '^total' | grep -v ' \.gitkeep$' || true)
  else
    echo '    (empty)'
  fi
}

# One run of the gateway.  In a terminal it draws its screen and leaves the final one there;
# the cursor is then moved below it so that the demo's own lines follow the screen.
run_gateway() {
  section "vorkel $*"
  "$vorkel" "$@"
  if [ -t 1 ]; then printf '\033[25;1H\n'; fi
}

section "Sample gateway laid out in $demo (drive C: is $drive)"
show_dir SPOOL
show_dir SPOOL/BATCH

run_gateway 'C:\VORKEL\' UUCP EMAIL
section "After the import"
show_dir FIDO/IN
show_dir FIDO/NETMAIL
show_dir SPOOL
show_dir SPOOL/BATCH

run_gateway 'C:\VORKEL\' FIDO
section "After the export"
show_dir SPOOL
show_dir FIDO/OUT

section "The log, C:\\VORKEL\\ERROR.LOG (last 25 lines)"
tail -n 25 "$drive/VORKEL/ERROR.LOG" | tr -d '\r'
printf '\nThe tree stays in %s for a closer look.\n' "$demo"
