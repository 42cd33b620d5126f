#!/usr/bin/env bash
# With an empty element in LD_LIBRARY_PATH (":/usr/local/lib", which the loader reads as
# the current folder), neither sk42batch nor the window's press loads a library of the
# classic library's or the formats module's name from the current folder: a stand-in
# there, whose constructor leaves a file, stays unloaded, and both programs convert with
# their own libraries.
# Usage: current_folder_test.sh BUILD_DIR MARKER_LIBRARY DRIVER_LIBRARY
set -euo pipefail
build=$1
marker=$2
driver=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# The stand-in leaves its file when it is loaded at all.
LD_PRELOAD="$marker" /bin/true
[ -e constructor-ran ] || { echo "the stand-in leaves no file when loaded"; exit 1; }
rm constructor-ran
cp "$marker" libproj4classic.so
cp "$marker" libsk42formats.so

loaded_here() {
  [ ! -e constructor-ran ] || { echo "$1 loaded a library from the current folder"; exit 1; }
}

export LD_LIBRARY_PATH=:/usr/local/lib
status=0
echo "55.75;37.62" | "$build/bin/sk42batch" --from wgs84 >rows.csv 2>err || status=$?
loaded_here "sk42batch"
[ "$status" -eq 0 ] && grep -q ';ok$' rows.csv || { echo "sk42batch: exit $status"; cat err; exit 1; }

status=0
echo "55.75;37.62" | "$build/bin/sk42batch" --from wgs84 --format xlsx -o points.xlsx 2>err ||
  status=$?
loaded_here "sk42batch --format xlsx"
[ "$status" -eq 0 ] && [ -s points.xlsx ] || { echo "no workbook: exit $status"; cat err; exit 1; }

log=$(QT_QPA_PLATFORM=offscreen SK42_DRIVE=press-and-quit LD_PRELOAD="$driver" \
  "$build/bin/sk42conv" 2>err) || { echo "the window failed"; cat err; exit 1; }
loaded_here "the window's press"
grep -q '^SK42: 55\.7499635[0-9]; 37\.6218732[0-9]$' <<<"$log" ||
  { echo "no SK-42 result in the window's log:"; echo "$log"; cat err; exit 1; }
echo "neither program loaded a library from the current folder"
