#!/usr/bin/env bash
# Installs the Debian packages the build and the run time need (with --tests also those only
# the tests use); idempotent.  --check lists what is missing and installs nothing.
set -u

# One package per line, so that a new one is a one-line change.
build_packages=(
  cmake
  g++
  make
  libncurses-dev
  libfmt-dev
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
)
runtime_packages=(
  zip
  unzip
  arj
  jlha-utils
  lhasa
  arc
  nomarch
  ncompress
  gzip
)
# Needed only by "make test": peers the tests talk to and the tools that check the installation.
test_packages=(
  faketime
  tmux
  crashmail
  man-db
  groff-base
  logrotate
)

usage() { echo "usage: install-deps.sh [--tests] [--check]" >&2; exit 2; }
tests=0
check=0
for arg in "$@"; do
  case $arg in
    --tests) tests=1 ;;
    --check) check=1 ;;
    *) usage ;;
  esac
done

packages=("${build_packages[@]}" "${runtime_packages[@]}")
[ $tests -eq 1 ] && packages+=("${test_packages[@]}")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ $check -eq 1 ]; then
  echo "install-deps: missing: ${missing[*]}" >&2
  exit 1
fi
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
