#!/usr/bin/env bash
# Whole-process figures for the window under Xvfb: time from starting sk42conv to its
# window being exposed, and the peak resident memory by then; medians over fresh runs.
# Needs a dev build (the driver library is built with the tests) and Xvfb.
# Usage: bench/window_startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-build/dev}
runs=${2:-21}
bin=$build/bin/sk42conv
driver=$PWD/$build/fixtures/libwindow_driver.so
[ -x "$bin" ] && [ -f "$driver" ] || { echo "build $build first" >&2; exit 2; }

source "$(dirname "$0")/../scripts/xvfb.sh"
start_xvfb
trap 'kill $XVFB_PID 2>/dev/null || true' EXIT

times=()
peaks=()
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  out=$(SK42_DRIVE=startup LD_PRELOAD=$driver "$bin" 2>/dev/null)
  exposed=$(awk '/^exposed/ { print $2 }' <<<"$out")
  times+=($(( (exposed - start) / 1000 )))
  peaks+=($(awk '/^VmHWM:/ { print $2 }' <<<"$out"))
done
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
printf 'start to window exposed: median %.1f ms over %d runs\n' "$(median "${times[@]}")e-3" "$runs"
printf 'peak resident memory: median %.1f MB\n' "$(median "${peaks[@]}")e-3"
