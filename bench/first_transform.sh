#!/usr/bin/env bash
# Median over fresh processes of the first transform, library load included.
# Usage: bench/first_transform.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-build/release}
runs=${2:-21}
program="$build/bin/bench_first_transform"
[ -x "$program" ] || { echo "build $program first (cmake --build --preset release)" >&2; exit 2; }
for _ in $(seq "$runs"); do "$program"; done | sort -n | awk '{ v[NR] = $1 } END { printf "first transform: median %.2f ms over %d runs (min %.2f, max %.2f)\n", v[int((NR + 1) / 2)], NR, v[1], v[NR] }'
