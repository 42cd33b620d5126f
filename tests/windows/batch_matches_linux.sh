#!/usr/bin/env bash
# sk42batch.exe writes what the Linux sk42batch writes: a few thousand points in every
# input system, GPX in and out (routes and tracks too), GeoJSON and KML, kept columns,
# map sheets, the magnetic declination's columns, a file with a Cyrillic name, and the GIS
# files beside a CSV. The bytes are
# the same but for the last written decimal of a few numbers: the two C libraries'
# trigonometry differs in the last bit, and a value that falls on a rounding edge of the
# eighth decimal then rounds the other way. Such rows must agree within 2e-8 in every
# number and exactly in every other field; their count is reported.
#   batch_matches_linux.sh LINUX_SK42BATCH WINDOWS_SK42BATCH WINE_RUN...
set -euo pipefail
linux=$1
windows=$2
shift 2
wine_run=("$@")
[ -x "$linux" ] || { echo "no Linux build at $linux (scripts/windows.sh builds it)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# Points over the SK-42 area and beyond it, in both decimal separators and in DMS.
awk 'BEGIN {
  for (i = 0; i < 1500; i++) {
    lat = 35 + (i * 7919 % 4000) / 100; lon = 20 + (i * 104729 % 15000) / 100
    printf "%.6f;%.6f\n", lat, lon
  }
  print "55,75;37,62"; print "55 45 21.5N;37 37 2.3E"; print "# a comment"; print ""
  print "95;37"; print "hello;37"
}' > points.csv
awk -F';' 'NR <= 1500 { printf "%d;%d\n", 7400000 + NR * 137, 6100000 + NR * 251 }' \
  points.csv > plane.csv
{
  echo '<?xml version="1.0" encoding="UTF-8"?>'
  echo '<gpx version="1.1" creator="test" xmlns="http://www.topografix.com/GPX/1/1">'
  awk -F';' 'NR <= 500 { printf "<wpt lat=\"%s\" lon=\"%s\"><name>p%d</name></wpt>\n", $1, $2, NR }' \
    points.csv
  echo '</gpx>'
} > track.gpx
cp points.csv "точки.csv"
{
  echo '<gpx version="1.1" xmlns="http://www.topografix.com/GPX/1/1" xmlns:t="urn:x-test">'
  echo '<wpt lat="55.75" lon="37.62"><ele>150</ele><name>Kremlin</name></wpt>'
  echo '<rte><name>r</name><rtept lat="55.7" lon="37.6"/><rtept lat="95" lon="0"/></rte>'
  echo '<trk><name>t</name><trkseg>'
  awk -F';' 'NR <= 300 { printf "<trkpt lat=\"%s\" lon=\"%s\"><time>2024-05-01T10:00:00Z</time><extensions><t:hr>%d</t:hr></extensions></trkpt>\n", $1, $2, NR }' \
    points.csv
  echo '</trkseg></trk></gpx>'
} > structure.gpx
{
  echo 'name;lat;lon;note'
  awk -F';' 'NR <= 300 { printf "p%d;%s;%s;\"a; b\"\n", NR, $1, $2 }' points.csv
} > table.csv

runs=(
  "--from wgs84 points.csv"
  "--from sk42 --sheets 1m,100k,10k,2k points.csv"
  "--from wgs84 --to sk95,gsk2011-gk --zone-width 3 --declination 2026-06-01 points.csv"
  "--from sk42 --dms --decimal-comma points.csv"
  "--from gk --zone 7 plane.csv"
  "--from gk --northing-first plane.csv"
  "--from gpx track.gpx"
  "--from wgs84 --format gpx points.csv"
  "--from wgs84 --shift gost-2008 точки.csv plane.csv"
  "--sheet-bounds N-37-4 N-37-4-A M-38-XII"
  "--from wgs84 --format geojson points.csv"
  "--from wgs84 --format kml points.csv"
  "--from gpx --format gpx structure.gpx"
  "--from wgs84 --header --columns lat,lon --keep --format geojson table.csv"
)
# Whether two outputs agree field by field: numbers within 2.5e-8, everything else
# exactly; the count of numbers on a rounding edge is printed.
same_but_edges() {
  awk -F'[;"<>= ()]' 'NR == FNR { line[FNR] = $0; count = FNR; next }
      {
        if (FNR > count) { exit 1 }
        n = split(line[FNR], a, /[;"<>= ()]/); m = split($0, b, /[;"<>= ()]/)
        if (n != m) { exit 1 }
        for (k = 1; k <= n; k++) {
          if (a[k] == b[k]) continue
          if (a[k] ~ /^-?[0-9]+[.,][0-9]+$/ && b[k] ~ /^-?[0-9]+[.,][0-9]+$/) {
            x = a[k]; y = b[k]; gsub(",", ".", x); gsub(",", ".", y)
            d = x - y; if (d < 0) d = -d
            if (d <= 2.5e-8) { edge++; continue }
          }
          exit 1
        }
      }
      END { if (FNR != count) exit 1; printf "  %d numbers on a rounding edge\n", edge }' \
      "$1" "$2"
}

failed=0
for run in "${runs[@]}"; do
  read -r -a arguments <<<"$run"
  "$linux" "${arguments[@]}" > linux.out 2> linux.err || true
  "${wine_run[@]}" "$windows" "${arguments[@]}" > windows.out 2> windows.err || true
  # JSON's punctuation separates its numbers as the CSV delimiter does.
  if [[ $run == *geojson* ]]; then
    for out in linux.out windows.out; do tr ',:[]{}' ';;;;;;' < "$out" > "$out.fields"; mv "$out.fields" "$out"; done
  fi
  if ! cmp -s linux.out windows.out; then
    if same_but_edges linux.out windows.out; then
      echo "last decimal only: sk42batch $run"
    else
      echo "differs: sk42batch $run"
      diff linux.out windows.out | head -n 10
      failed=1
    fi
  fi
  if ! cmp -s linux.err windows.err; then
    echo "messages differ: sk42batch $run"
    diff linux.err windows.err | head -n 10
    failed=1
  fi
done
# The files beside a CSV: the same PROJ writes the same coordinate systems.
mkdir linux windows
"$linux" --from wgs84 --zone 7 --sidecars -o linux/p.csv points.csv 2> /dev/null || true
"${wine_run[@]}" "$windows" --from wgs84 --zone 7 --sidecars -o windows/p.csv points.csv \
  2> /dev/null || true
for file in p.csvt p.vrt p.prj; do
  if ! cmp -s "linux/$file" "windows/$file"; then
    echo "differs: the sidecar $file"
    diff "linux/$file" "windows/$file" | head -n 5
    failed=1
  fi
done
# Workbooks, layers and drawings, as GDAL reads them back, and the same files read.
formats=(xlsx ods gpkg shp tab mif dxf)
for format in "${formats[@]}"; do
  "$linux" --from wgs84 --zone 7 -o "linux/o.$format" --format "$format" points.csv 2> /dev/null || true
  "${wine_run[@]}" "$windows" --from wgs84 --zone 7 -o "windows/o.$format" --format "$format" \
    points.csv 2> /dev/null || true
  for side in linux windows; do
    (cd "$side" && for file in o*."$format"; do ogrinfo -ro -al -q "$file"; done) |
      grep -v -e 'INFO: Open' -e 'using driver' > "$side.out"
  done
  if [ ! -s linux.out ] || ! same_but_edges linux.out windows.out; then
    echo "differs: --format $format"
    diff linux.out windows.out | head -n 10
    failed=1
  fi
done
for input in linux/o.xlsx linux/o.gpkg; do
  "$linux" --from wgs84 --header --columns wgs84_lat,wgs84_lon "$input" > linux.out 2>&1 || true
  [[ $input == *.gpkg ]] && "$linux" --from wgs84 --layer o "$input" > linux.out 2>&1
  "${wine_run[@]}" "$windows" --from wgs84 --header --columns wgs84_lat,wgs84_lon "$input" \
    > windows.out 2>&1 || true
  [[ $input == *.gpkg ]] && "${wine_run[@]}" "$windows" --from wgs84 --layer o "$input" > windows.out 2>&1
  if ! grep -q ';ok' linux.out || ! same_but_edges linux.out windows.out; then
    echo "differs: reading $input"
    diff linux.out windows.out | head -n 10
    failed=1
  fi
done
[ "$failed" -eq 0 ] && echo "${#runs[@]} runs, the sidecars and ${#formats[@]} formats: the same output"
exit "$failed"
