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
  libcli11-dev libpugixml-dev libexpat1-dev libxml2-utils nlohmann-json3-dev gdal-bin gpsbabel parallel librsvg2-bin
  locales
  clang-14 libclang-rt-14-dev
  dpkg-dev file help2man lintian appstream desktop-file-utils man-db
  proj-bin time
  python3-pyproj python3-distributed python3-pandas postgresql-15-postgis-3
  qgis python3-qgis qgis-providers
  nodejs python3
  libgdal-dev libxlsxwriter-dev libeigen3-dev libreoffice-calc-nogui python3-openpyxl
  libboost-math-dev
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
# The GPX 1.1 schema, against which the tests check sk42batch's GPX output. Debian has it
# only inside pytrainer's package; that package is fetched and only this file is taken.
gpx_schema=/usr/local/share/xml/schema/gpx/gpx-1.1.xsd
[ ${#missing[@]} -eq 0 ] && [ ${#missing_locales[@]} -eq 0 ] && [ -s "$gpx_schema" ] && exit 0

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
if [ ! -s "$gpx_schema" ]; then
  echo "bootstrap: taking the GPX 1.1 schema from Debian's pytrainer package"
  download=$(mktemp -d)
  (cd "$download" && { "${as_root[@]}" apt-get download -qq pytrainer 2>/dev/null ||
    { "${as_root[@]}" apt-get update -qq && "${as_root[@]}" apt-get download -qq pytrainer; }; })
  "${as_root[@]}" mkdir -p "$(dirname "$gpx_schema")"
  dpkg-deb --fsys-tarfile "$download"/pytrainer_*.deb |
    tar -xO ./usr/share/pytrainer/schemas/Topografix_gpx11.xsd |
    "${as_root[@]}" tee "$gpx_schema" > /dev/null
  rm -rf "$download"
fi
