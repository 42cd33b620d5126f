#!/usr/bin/env bash
# Unpacks the built package into an empty root, away from any build tree, and starts
# every program from there: sk42batch converts a point with the package's own classic
# library, sk42conv answers --version without a display.
# Usage: scripts/package-test.sh [PACKAGE]
set -euo pipefail
cd "$(dirname "$0")/.."
package=$(realpath "${1:-$(ls build/package/sk42conv_*_amd64.deb)}")
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$package" "$root"
cd "$root"

out=$(echo "55.75;37.62" | LD_DEBUG=files usr/bin/sk42batch --from wgs84 2>"$root/loader")
echo "$out"
grep -q '^1;55.75000000;37.62000000;55.74996354;37.62187323;7;1;7413462.15787252;6181692.68887350;ok$' \
  <<<"$out" || { echo "sk42batch gave no converted row"; exit 1; }
grep -q "calling init: $root/usr/lib/[^ ]*/sk42conv/libproj4classic.so" "$root/loader" ||
  { echo "the classic library did not come from the package"; grep proj4classic "$root/loader"; exit 1; }

version=$(env -u DISPLAY -u WAYLAND_DISPLAY usr/bin/sk42conv --version)
[ "$version" = "sk42conv $(dpkg-deb -f "$package" Version)" ] ||
  { echo "sk42conv --version said: $version"; exit 1; }
env -u DISPLAY -u WAYLAND_DISPLAY usr/bin/sk42conv --help | head -n 1 | grep -q '^Usage:' ||
  { echo "sk42conv --help gave no usage line"; exit 1; }
# The desktop entry without errors, warnings or hints; the manual pages read by man-db,
# each paragraph of sk42batch's a paragraph.
hints=$(desktop-file-validate usr/share/applications/*.desktop 2>&1) ||
  { echo "$hints"; exit 1; }
[ -z "$hints" ] || { echo "desktop-file-validate: $hints"; exit 1; }
for page in usr/share/man/man1/*.1.gz; do
  lexgrog "$page" >/dev/null || { echo "lexgrog cannot read $page"; exit 1; }
done
zcat usr/share/man/man1/sk42batch.1.gz | grep -A1 '^Shifts:' | tail -n 1 | grep -qv '^\.' ||
  { echo "the Shifts paragraph of sk42batch.1 is broken"; exit 1; }
# What the package says of itself names the systems: the package and sk42batch all of
# them, the window's desktop entry and manual page those the window offers.
says_systems() {
  local what=$1 text=$2 system
  shift 2
  for system in "$@"; do
    grep -qF -- "$system" <<<"$text" || { echo "$what does not name $system: $text"; exit 1; }
  done
}
all=(WGS84 SK-42 SK-95 GSK-2011 PZ-90.11 Gauss-Kruger) window=(WGS84 SK-42 SK-95 GSK-2011)
says_systems "the package description" "$(dpkg-deb -f "$package" Description)" "${all[@]}"
says_systems "the AppStream metadata" "$(cat usr/share/metainfo/*.xml)" "${all[@]}"
says_systems "sk42batch.1" "$(lexgrog usr/share/man/man1/sk42batch.1.gz)" "${all[@]}"
says_systems "sk42conv.1" "$(lexgrog usr/share/man/man1/sk42conv.1.gz)" "${window[@]}"
says_systems "the desktop entry" "$(grep '^Comment=' usr/share/applications/*.desktop)" \
  "${window[@]}"
says_systems "the desktop entry" "$(grep '^Comment\[ru\]=' usr/share/applications/*.desktop)" \
  WGS84 СК-42 СК-95 ГСК-2011
echo "package $package: programs run from an unpacked root"
