#!/usr/bin/env bash
# The README's GNU parallel recipe: sk42batch as a filter on blocks of a file, several at
# a time, gives the same bytes as one run, its line numbers included.
# Usage: parallel_test.sh SK42BATCH
set -euo pipefail
batch=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
awk 'BEGIN { srand(7); for (i = 1; i <= 25000; i++) {
  if (i % 5000 == 0) print "# a comment"
  printf "%.6f;%.6f\n", 41.2 + rand() * 36.5, 19.6 + rand() * 160.4 } }' > "$work/points.txt"

"$batch" --from wgs84 "$work/points.txt" > "$work/one.csv"
# The recipe, as the README gives it.
lines=10000
parallel --will-cite --pipe -N $lines --keep-order \
  "$batch --from wgs84 | awk -F';' -v OFS=';' -v block={#} -v lines=$lines \
    'NR == 1 { if (block == 1) print; next }
     \$1 ~ /^[0-9]+\$/ { \$1 += (block - 1) * lines } { print }'" \
  < "$work/points.txt" > "$work/parallel.csv"

if cmp -s "$work/one.csv" "$work/parallel.csv"; then
  echo "parallel: $(wc -l < "$work/one.csv") rows, the same bytes as one run"
else
  diff "$work/one.csv" "$work/parallel.csv" | head -n 5
  exit 1
fi
