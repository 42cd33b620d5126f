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
  qt6-l10n-tools qt6-tools-dev qt6-translations-l10n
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
# The tests read numbers under a decimal-comma locale and show the window in Russian.
missing_locales=()
for locale in de_DE ru_RU; do
  locale -a 2>/dev/null | grep -qi "^$locale\.utf-\?8$" || missing_locales+=("$locale")
done
[ ${#missing[@]} -eq 0 ] && [ ${#missing_locales[@]} -eq 0 ] && exit 0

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
for locale in "${missing_locales[@]}"; do
  echo "bootstrap: generating the $locale.UTF-8 locale"
  "${as_root[@]}" localedef -i "$locale" -c -f UTF-8 "$locale.UTF-8"
done
