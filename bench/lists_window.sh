#!/usr/bin/env bash
# The lists-and-files window's job against sk42batch on the same 1,000,000 random WGS84
# points in Russia, with the same choices (--delimiter ';' --columns 1,2, CSV out): the
# median wall time over RUNS runs of sk42batch, of the window converting into its results
# table and of the window saving the CSV, the throughput of each beside sk42batch's, and
# the median of the longest pause of the window's event loop during its runs; then the
# window's peak memory with POINTS/10, POINTS and 3 POINTS rows in its table, and what
# each row beyond the first tenth adds.
# Usage: bench/lists_window.sh [BUILD_DIR] [RUNS] [POINTS]
set -euo pipefail
build=${1:-build/release}
runs=${2:-5}
points=${3:-1000000}
batch=$build/bin/sk42batch
lists=$build/bin/bench_lists
[ -x "$batch" ] && [ -x "$lists" ] || { echo "build $batch and $lists first" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
random_points() {
  awk -v n="$1" 'BEGIN { srand(42); for (i = 0; i < n; i++)
    printf "%.8f;%.8f\n", 41.2 + rand() * 36.5, 19.6 + rand() * 160.4 }'
}
random_points "$points" > "$work/points.txt"

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
batch_times=() convert_times=() save_times=() pauses=()
for _ in $(seq "$runs"); do
  start=$(date +%s.%N)
  "$batch" --from wgs84 --delimiter ';' --columns 1,2 -o "$work/batch.csv" "$work/points.txt"
  batch_times+=("$(echo "$(date +%s.%N) - $start" | bc)")
  out=$("$lists" "$work/points.txt" "$work/window.csv")
  convert_times+=("$(echo "$out" | awk '/^convert/ { print $2 }')")
  save_times+=("$(echo "$out" | awk '/^save/ { print $2 }')")
  pauses+=("$(echo "$out" | awk '/^convert/ { print $6 }')" "$(echo "$out" | awk '/^save/ { print $6 }')")
  cmp "$work/batch.csv" "$work/window.csv" || { echo "the window's CSV differs from sk42batch's" >&2; exit 1; }
done
b=$(median "${batch_times[@]}") c=$(median "${convert_times[@]}") s=$(median "${save_times[@]}")
echo "sk42batch:          $b s"
echo "window, to table:   $c s  ($(echo "scale=2; $b / $c" | bc) x sk42batch's throughput)"
echo "window, save CSV:   $s s  ($(echo "scale=2; $b / $s" | bc) x sk42batch's throughput)"
echo "longest event-loop pause: median $(median "${pauses[@]}") ms, largest $(printf '%s\n' "${pauses[@]}" | sort -g | tail -1) ms"

peaks=()
counts=("$((points / 10))" "$points" "$((points * 3))")
for n in "${counts[@]}"; do
  random_points "$n" > "$work/memory.txt"
  peak=$("$lists" "$work/memory.txt" "$work/memory.csv" | awk '/^memory/ { print $2 }')
  peaks+=("$peak")
  echo "window, $n rows in the table: peak $peak kB"
done
echo "each row beyond the first tenth: $(( (peaks[2] - peaks[0]) * 1024 / (counts[2] - counts[0]) )) bytes"
