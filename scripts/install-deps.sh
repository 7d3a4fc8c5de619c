#!/usr/bin/env bash
# Installs the Debian packages the build, the run time and the tests need; idempotent.
set -u
packages=(cmake g++ make libncurses-dev libfmt-dev libgtest-dev libgmock-dev libbenchmark-dev
          zip unzip arj jlha-utils lhasa arc nomarch ncompress gzip
          faketime tmux crashmail)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  run=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  run=(sudo)
else
  echo "install-deps: cannot install as $(id -un); please install: ${missing[*]}" >&2
  exit 1
fi
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${run[@]}" apt-get update -qq || { echo "install-deps: apt-get update failed; please install: ${missing[*]}" >&2; exit 1; }
"${run[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null ||
  { echo "install-deps: apt-get install failed; please install: ${missing[*]}" >&2; exit 1; }
