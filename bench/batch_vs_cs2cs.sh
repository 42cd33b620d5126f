#!/usr/bin/env bash
# sk42batch beside cs2cs on the same 1,000,000 random WGS84 points in Russia: sk42batch
# converts to all three systems, cs2cs does only the WGS84 to SK-42 step with the same
# definitions. Then, on one core, sk42batch beside tight_loop, the same PROJ operations
# with plain reading and writing. Medians of wall time over RUNS runs each, and
# sk42batch's peak memory. Needs cs2cs (Debian proj-bin) and GNU time.
# Usage: bench/batch_vs_cs2cs.sh [BUILD_DIR] [RUNS] [POINTS]
set -euo pipefail
build=${1:-build/release}
runs=${2:-3}
points=${3:-1000000}
batch=$build/bin/sk42batch loop=$build/bin/tight_loop
[ -x "$batch" ] && [ -x "$loop" ] ||
  { echo "build $batch and $loop first (cmake --build --preset release)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

awk -v n="$points" 'BEGIN { srand(42); for (i = 0; i < n; i++) {
  lat = 41.2 + rand() * 36.5; lon = 19.6 + rand() * 160.4
  printf "%.8f;%.8f\n", lat, lon > "'"$work"'/points.txt"
  printf "%.8f %.8f\n", lon, lat > "'"$work"'/points-cs2cs.txt" } }'

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
batch_times=() cs2cs_times=() peaks=() one_core_times=() loop_times=()
for _ in $(seq "$runs"); do
  /usr/bin/time -f '%e %M' -o "$work/time" "$batch" --from wgs84 "$work/points.txt" > "$work/out.txt"
  read -r seconds peak < "$work/time"
  batch_times+=("$seconds") peaks+=("$peak")
  /usr/bin/time -f '%e' -o "$work/time" cs2cs -f %.8f \
    +proj=longlat +ellps=WGS84 +datum=WGS84 +no_defs +to \
    +proj=longlat +ellps=krass +towgs84=23.92,-141.27,-80.9,-0,0.35,0.82,-0.12 +no_defs \
    < "$work/points-cs2cs.txt" > "$work/out-cs2cs.txt"
  cs2cs_times+=("$(cat "$work/time")")
  /usr/bin/time -f '%e' -o "$work/time" taskset -c 0 "$batch" --from wgs84 "$work/points.txt" > "$work/out.txt"
  one_core_times+=("$(cat "$work/time")")
  /usr/bin/time -f '%e' -o "$work/time" taskset -c 0 "$loop" < "$work/points.txt" > "$work/out-loop.txt"
  loop_times+=("$(cat "$work/time")")
done
b=$(median "${batch_times[@]}") c=$(median "${cs2cs_times[@]}") m=$(median "${peaks[@]}")
echo "points: $points, rows written: $(($(wc -l < "$work/out.txt") - 1))"
echo "sk42batch (all three systems): median $b s, peak memory $((m / 1024)) MB"
echo "cs2cs (WGS84 to SK-42 only):   median $c s"
o=$(median "${one_core_times[@]}") l=$(median "${loop_times[@]}")
awk -v b="$b" -v c="$c" 'BEGIN { printf "throughput ratio: %.2fx\n", c / b }'
echo "one core: sk42batch median $o s, tight_loop median $l s"
awk -v o="$o" -v l="$l" 'BEGIN { printf "sk42batch / tight loop: %.2fx\n", o / l }'
