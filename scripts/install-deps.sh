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
  pkg-config
  libgmime-3.0-dev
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
  inn2
  uucp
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
# The tests run their own news server; the system's must not start.  inn2 refuses to configure
# on a host whose name has no domain, so inn.conf gets one before configuring again.
news_policy=
if [[ " ${missing[*]} " == *" inn2 "* && ! -e /usr/sbin/policy-rc.d ]]; then
  news_policy=/usr/sbin/policy-rc.d
  printf '#!/bin/sh\n# install-deps: no news server during the install.\n[ "$1" = inn2 ] && exit 101\nexit 0\n' |
    "${run[@]}" tee "$news_policy" >/dev/null && "${run[@]}" chmod 755 "$news_policy"
fi
installed=true
apt_log=$(mktemp)
"${run[@]}" apt-get install -y -qq "${missing[@]}" >"$apt_log" 2>&1 || installed=false
if [ -f /etc/news/inn.conf ] && ! grep -q '^domain:' /etc/news/inn.conf &&
   [[ "$(hostname --fqdn 2>/dev/null)" != *.* ]]; then
  echo 'domain: localdomain' | "${run[@]}" tee -a /etc/news/inn.conf >/dev/null
  "${run[@]}" dpkg --configure -a >>"$apt_log" 2>&1 &&
    "${run[@]}" apt-get install -y -qq "${missing[@]}" >>"$apt_log" 2>&1 && installed=true
fi
if [ -n "$news_policy" ]; then
  "${run[@]}" rm -f "$news_policy"
  if [ -d /run/systemd/system ]; then "${run[@]}" systemctl disable --now inn2 >/dev/null 2>&1 || true; fi
fi
$installed || cat "$apt_log" >&2
rm -f "$apt_log"
$installed || { echo "install-deps: apt-get install failed; please install: ${missing[*]}" >&2; exit 1; }
