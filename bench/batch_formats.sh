#!/usr/bin/env bash
# sk42batch writing the same 1,000,000 random WGS84 points in Russia as CSV, GeoJSON, KML
# and GPX, reading them as one GPX track (with heights and times) into a GPX track, and
# writing GSK-2011 and its plane instead of SK-42 (--to gsk2011,gsk2011-gk), and the CSV
# with the declination, convergence and direction-correction columns (--declination), and
# the workbooks and layers written through libxlsxwriter and GDAL (xlsx, ods, gpkg, shp):
# median wall time over RUNS runs and peak memory of each, and each run's time beside the
# CSV run's. Needs GNU time.
# Usage: bench/batch_formats.sh [BUILD_DIR] [RUNS] [POINTS]
set -euo pipefail
build=${1:-build/release}
runs=${2:-3}
points=${3:-1000000}
batch=$build/bin/sk42batch
[ -x "$batch" ] || { echo "build $batch first (cmake --build --preset release)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

awk -v n="$points" 'BEGIN { srand(42); for (i = 0; i < n; i++)
  printf "%.8f;%.8f\n", 41.2 + rand() * 36.5, 19.6 + rand() * 160.4 }' > "$work/points.txt"

awk 'BEGIN { print "<gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\"><trk><trkseg>" }
  { split($0, f, ";"); printf "<trkpt lat=\"%s\" lon=\"%s\"><ele>%d</ele><time>2024-05-01T10:%02d:%02d.%03dZ</time></trkpt>\n",
    f[1], f[2], NR % 3000, (NR / 60000) % 60, (NR / 1000) % 60, NR % 1000 }
  END { print "</trkseg></trk></gpx>" }' "$work/points.txt" > "$work/track.gpx"

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
csv_time=
for run in csv geojson kml gpx gpx-track to-gsk2011 declination xlsx ods gpkg shp; do
  rm -rf "$work"/out*
  case $run in
    xlsx | ods | gpkg | shp) arguments=(--from wgs84 --format "$run" -o "$work/out.$run" "$work/points.txt") ;;
    gpx-track) arguments=(--from gpx --format gpx "$work/track.gpx") ;;
    to-gsk2011) arguments=(--from wgs84 --to gsk2011,gsk2011-gk "$work/points.txt") ;;
    declination) arguments=(--from wgs84 --declination 2026-06-01 "$work/points.txt") ;;
    *) arguments=(--from wgs84 --format "$run" "$work/points.txt") ;;
  esac
  times=() peaks=()
  for _ in $(seq "$runs"); do
    /usr/bin/time -f '%e %M' -o "$work/time" "$batch" "${arguments[@]}" > "$work/out"
    read -r seconds peak < "$work/time"
    times+=("$seconds") peaks+=("$peak")
  done
  t=$(median "${times[@]}") m=$(median "${peaks[@]}")
  [ -n "$csv_time" ] || csv_time=$t
  printf '%-11s %6.2f s  %6d KiB peak  %.2fx csv  %d MB written\n' "$run" "$t" "$m" \
    "$(awk -v a="$t" -v b="$csv_time" 'BEGIN { print a / b }')" \
    $(($(cat "$work"/out* | wc -c) / 1000000))
done
