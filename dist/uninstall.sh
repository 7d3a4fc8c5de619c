#!/bin/sh
# Removes what "make install" put under PREFIX (and DESTDIR), as its manifest lists it.
# Files changed since (edited settings) stay and are named; then the emptied vorkel directories go.
# Usage: DESTDIR=... uninstall.sh PREFIX
set -u
prefix=${1:?usage: uninstall.sh PREFIX}
destdir=${DESTDIR:-}
manifest=$destdir$prefix/share/vorkel/install-manifest
if [ ! -f "$manifest" ]; then
  echo "uninstall: $manifest not found: nothing installed under $prefix" >&2
  exit 1
fi

status=0
dirs=
while read -r sum path; do
  target=$destdir$path
  [ -e "$target" ] || [ -L "$target" ] || continue
  if [ "$(sha256sum <"$target" | cut -d' ' -f1)" = "$sum" ]; then
    rm -f "$target" && echo "-- Removed: $target" || status=1
  else
    echo "-- Kept (changed since the install): $target"
  fi
  dirs="$dirs
${path%/*}"
done <"$manifest"
rm -f "$manifest" && echo "-- Removed: $manifest" || status=1
dirs="$dirs
$prefix/share/vorkel"

# A directory goes when it is empty and lies inside (or is) a directory named vorkel; the
# shared ones (bin, man8, logrotate.d) stay.  The paths are those of the manifest, so a DESTDIR
# that holds "vorkel" never counts.
printf '%s\n' "$dirs" | sort -r -u | while read -r dir; do
  case $dir in */vorkel | */vorkel/*) ;; *) continue ;; esac
  while :; do
    rmdir "$destdir$dir" 2>/dev/null || break
    echo "-- Removed: $destdir$dir/"
    case $dir in */vorkel) break ;; esac
    dir=${dir%/*}
  done
done
exit $status
