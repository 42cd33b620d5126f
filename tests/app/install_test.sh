#!/usr/bin/env bash
# Installs the build into a fresh prefix, moves the prefix elsewhere, and runs the
# installed program from an unrelated folder: it must start without loading its classic
# library, find that library on the first press, and end with exit code 0; its sk42batch
# finds the formats module.
# Usage: install_test.sh BUILD_DIR DRIVER_LIBRARY
set -euo pipefail
build=$1
driver=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/first" >/dev/null
mv "$work/first" "$work/moved"
prefix=$work/moved
for file in bin/sk42conv share/applications/org.sk42conv.sk42conv.desktop \
            share/icons/hicolor/scalable/apps/org.sk42conv.sk42conv.svg \
            share/icons/hicolor/48x48/apps/org.sk42conv.sk42conv.png \
            share/sk42conv/magnetic/wmm2025.wmm share/sk42conv/magnetic/wmm2025.wmm.cof; do
  [ -f "$prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done
ls "$prefix"/lib*/sk42conv/libproj4classic.so "$prefix"/lib*/sk42conv/libsk42formats.so >/dev/null

mkdir "$work/elsewhere"
cd "$work/elsewhere"
start=$(QT_QPA_PLATFORM=offscreen SK42_DRIVE=startup LD_PRELOAD="$driver" "$prefix/bin/sk42conv")
grep -q '^classic library mapped: no$' <<<"$start" || { echo "library loaded before the first press"; exit 1; }
log=$(QT_QPA_PLATFORM=offscreen SK42_DRIVE=press-and-quit LD_PRELOAD="$driver" "$prefix/bin/sk42conv")
echo "$log"
grep -q '^SK42: 55\.7499635[0-9]; 37\.6218732[0-9]$' <<<"$log" || { echo "no SK-42 result in the log"; exit 1; }
grep -q '^X: 7413462\.[0-9]\{8\}$' <<<"$log" || { echo "no plane result in the log"; exit 1; }

# The formats module, found beside the classic library: a workbook written.
echo "55.75;37.62" | "$prefix/bin/sk42batch" --from wgs84 --format xlsx -o points.xlsx
[ -s points.xlsx ] || { echo "no workbook from the installed sk42batch"; exit 1; }
