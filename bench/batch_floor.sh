#!/usr/bin/env bash
# sk42batch on one core beside its floor, tight_loop: the same 1,000,000 random WGS84
# points in Russia read, converted through the same PROJ operations and written as the
# same rows (tight_loop rounds the eighth decimal correctly, sk42batch half up at the
# ninth: the rows may differ there by one unit, and nowhere else). The two run in turn,
# RUNS times each; medians of wall time and their ratio.
# Usage: bench/batch_floor.sh [BUILD_DIR] [RUNS] [POINTS] [CPU]
set -euo pipefail
build=${1:-build/release}
runs=${2:-7}
points=${3:-1000000}
cpu=${4:-0}
batch=$build/bin/sk42batch loop=$build/bin/tight_loop
[ -x "$batch" ] && [ -x "$loop" ] ||
  { echo "build $batch and $loop first (cmake --build --preset release)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

awk -v n="$points" 'BEGIN { srand(42); for (i = 0; i < n; i++)
  printf "%.8f;%.8f\n", 41.2 + rand() * 36.5, 19.6 + rand() * 160.4 }' > "$work/points.txt"

batch_times=() loop_times=()
for _ in $(seq "$runs"); do
  /usr/bin/time -f '%e' -o "$work/time" taskset -c "$cpu" "$batch" --from wgs84 \
    "$work/points.txt" > "$work/batch.csv"
  batch_times+=("$(cat "$work/time")")
  /usr/bin/time -f '%e' -o "$work/time" taskset -c "$cpu" "$loop" \
    < "$work/points.txt" > "$work/loop.csv"
  loop_times+=("$(cat "$work/time")")
done

# The same rows after the header: every field equal, or a number one unit apart in its
# eighth decimal.
paste -d '\n' <(tail -n +2 "$work/batch.csv") <(tail -n +2 "$work/loop.csv") | awk -F';' '
  NR % 2 { split($0, a); n = NF; next }
  { if (NF != n) { bad++; next }
    for (i = 1; i <= NF; i++) if (a[i] != $i) {
      d = a[i] - $i; if (d < 0) d = -d
      if (a[i] !~ /^-?[0-9]+\.[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]$/ || d > 1.5e-8) { bad++; next }
      apart++ }
  }
  END { if (bad) { print bad " rows differ beyond the last decimal" > "/dev/stderr"; exit 1 }
        printf "rows: %d, numbers one unit apart in the last decimal: %d\n", NR / 2, apart }'

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
b=$(median "${batch_times[@]}") l=$(median "${loop_times[@]}")
echo "one core ($cpu), $runs runs each: sk42batch median $b s (${batch_times[*]})"
echo "                 tight_loop median $l s (${loop_times[*]})"
awk -v b="$b" -v l="$l" 'BEGIN { printf "sk42batch / floor: %.2fx\n", b / l }'
