#!/usr/bin/env bash
# Takes the README's screenshot: the window under Xvfb after a "From WGS84" press with
# 55.75, 37.62. Needs a dev build, Xvfb, xwininfo and ImageMagick's import.
# Usage: scripts/screenshot.sh [OUTPUT.png]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/window.png}
bin=build/dev/bin/sk42conv
driver=build/dev/fixtures/libwindow_driver.so
[ -x "$bin" ] && [ -f "$driver" ] || { echo "build the dev preset first" >&2; exit 2; }

display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $app $xvfb 2>/dev/null || true' EXIT
sleep 1
DISPLAY=$display SK42_DRIVE=press LD_PRELOAD=$PWD/$driver "$bin" &
app=$!
for _ in $(seq 50); do
  id=$(DISPLAY=$display xwininfo -name 'WGS84 <-> SK42' 2>/dev/null | awk '/Window id:/ { print $4 }') && [ -n "$id" ] && break
  sleep 0.1
done
sleep 1
mkdir -p "$(dirname "$out")"
DISPLAY=$display import -window "$id" "$out"
echo "wrote $out"
