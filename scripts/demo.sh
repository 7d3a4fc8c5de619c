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

# Lists the files of a gateway directory of drive C with their sizes.
show_dir() {
  printf -- '--- C:\\%s\n' "$(printf '%s' "$1" | tr '/' '\\')"
  local files
  files=$(cd "$drive/$1" && find . -maxdepth 1 -type f ! -name '.*' -printf '    %-14f %6s bytes\n' | sort)
  printf '%s\n' "${files:-    (no files)}"
}

# One run of the gateway: in a terminal it draws its screen and leaves its last one there,
# without one it writes its log lines and messages as plain lines.
run_gateway() {
  section "vorkel $*"
  "$vorkel" "$@"
}

section "Sample gateway laid out in $demo (drive C: is $drive)"
show_dir SPOOL
show_dir SPOOL/BATCH

run_gateway 'C:\VORKEL\' UUCP EMAIL
section "After the import"
show_dir FIDO/IN
for bundle in "$drive"/FIDO/IN/*.[A-Z][A-Z][0-9]; do
  [ -f "$bundle" ] || continue
  printf '    %s holds:\n' "$(basename "$bundle")"
  unzip -l "$bundle" 2>/dev/null | sed -n 's/^ *\([0-9]\+\) .*  \([^ ]*\)$/      \2  \1 bytes/p' || true
done
show_dir FIDO/NETMAIL
show_dir SPOOL
show_dir SPOOL/BATCH

before_export=$(ls "$drive/FIDO/NETMAIL")
run_gateway 'C:\VORKEL\' FIDO
section "After the export"
show_dir SPOOL
show_dir FIDO/OUT
for command in "$drive"/SPOOL/*.CMD; do
  [ -f "$command" ] || continue
  base=${command%.CMD}
  for file in "$base.DAT" "$base.XQT" "$command"; do
    printf -- '--- %s\n' "$(basename "$file")"
    sed 's/^/    /' "$file"
  done
done
show_dir FIDO/NETMAIL
# The notices the export wrote back to FidoNet senders: the stored messages it added.
for message in "$drive"/FIDO/NETMAIL/*.MSG; do
  [ -f "$message" ] || continue
  printf '%s\n' "$before_export" | grep -q -x -F "$(basename "$message")" && continue
  printf -- '--- notice %s\n' "$(basename "$message")"
  tail -c +191 "$message" | tr '\r' '\n' | tr -d '\0\001' | sed 's/^/    /'
done

section "The log, C:\\VORKEL\\ERROR.LOG (last 25 lines)"
tail -n 25 "$drive/VORKEL/ERROR.LOG" | tr -d '\r'
printf '\nThe tree stays in %s for a closer look.\n' "$demo"
section "The maintenance utility"
printf 'Edit its lists in a terminal of at least 80 x 25 (F1 help, Esc ends):\n'
printf '    VORKEL_DRIVES="C=%s" %s '"'"'C:\\VORKEL\\'"'"'\n' "$drive" "$build/vorkutil"
