#!/usr/bin/env bash
# Installs the Debian 12 packages that building and testing need, only those missing,
# as root or through sudo. Fast when everything is there.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libproj-dev proj-data
  libgtest-dev libgmock-dev libbenchmark-dev
  libgeographiclib-dev
  qt6-base-dev fonts-liberation2
  libcli11-dev
  locales
  clang-14 libclang-rt-14-dev
  dpkg-dev file help2man lintian appstream
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    missing+=("$package")
done
# The tests read numbers under a decimal-comma locale too.
need_locale=0
locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$' || need_locale=1
[ ${#missing[@]} -eq 0 ] && [ $need_locale -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null; then
  as_root=(sudo)
else
  echo "bootstrap: need root or sudo to install: ${missing[*]}" >&2
  exit 1
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "bootstrap: installing ${missing[*]}"
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if [ $need_locale -eq 1 ]; then
  echo "bootstrap: generating the de_DE.UTF-8 locale"
  "${as_root[@]}" localedef -i de_DE -c -f UTF-8 de_DE.UTF-8
fi
