#!/usr/bin/env bash
# sk42batch.exe writes the same bytes as the Linux sk42batch: a few thousand points in
# every input system, GPX in and out, map sheets, a file with a Cyrillic name.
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

runs=(
  "--from wgs84 points.csv"
  "--from sk42 --sheets 1m,100k,10k,2k points.csv"
  "--from sk42 --dms --decimal-comma points.csv"
  "--from gk --zone 7 plane.csv"
  "--from gk --northing-first plane.csv"
  "--from gpx track.gpx"
  "--from wgs84 --format gpx points.csv"
  "--from wgs84 --shift gost-2008 точки.csv plane.csv"
  "--sheet-bounds N-37-4 N-37-4-A M-38-XII"
)
failed=0
for run in "${runs[@]}"; do
  read -r -a arguments <<<"$run"
  "$linux" "${arguments[@]}" > linux.out 2> linux.err || true
  "${wine_run[@]}" "$windows" "${arguments[@]}" > windows.out 2> windows.err || true
  if ! cmp -s linux.out windows.out; then
    echo "differs: sk42batch $run"
    diff linux.out windows.out | head -n 10
    failed=1
  fi
  if ! cmp -s linux.err windows.err; then
    echo "messages differ: sk42batch $run"
    diff linux.err windows.err | head -n 10
    failed=1
  fi
done
[ "$failed" -eq 0 ] && echo "${#runs[@]} runs: the same bytes"
exit "$failed"
