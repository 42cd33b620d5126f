#!/usr/bin/env bash
# sk42batch writing the same 1,000,000 random WGS84 points in Russia as CSV, GeoJSON and
# KML: median wall time over RUNS runs and peak memory of each, and each format's time
# beside the CSV run's. Needs GNU time.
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

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
csv_time=
for format in csv geojson kml; do
  times=() peaks=()
  for _ in $(seq "$runs"); do
    /usr/bin/time -f '%e %M' -o "$work/time" \
      "$batch" --from wgs84 --format "$format" "$work/points.txt" > "$work/out"
    read -r seconds peak < "$work/time"
    times+=("$seconds") peaks+=("$peak")
  done
  t=$(median "${times[@]}") m=$(median "${peaks[@]}")
  [ -n "$csv_time" ] || csv_time=$t
  printf '%-8s %6.2f s  %6d KiB peak  %.2fx csv  %d MB written\n' "$format" "$t" "$m" \
    "$(awk -v a="$t" -v b="$csv_time" 'BEGIN { print a / b }')" $(($(stat -c %s "$work/out") / 1000000))
done
