#!/usr/bin/env bash
# Takes the README's screenshot: the window under Xvfb after a "From WGS84" press with
# 55.75, 37.62, in the language of the environment (LC_ALL=ru_RU.UTF-8 for the Russian
# one). Needs a dev build, Xvfb, xwininfo and ImageMagick's import.
# Usage: scripts/screenshot.sh [OUTPUT.png]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/window.png}
bin=build/dev/bin/sk42conv
driver=build/dev/fixtures/libwindow_driver.so
[ -x "$bin" ] && [ -f "$driver" ] || { echo "build the dev preset first" >&2; exit 2; }

source scripts/xvfb.sh
start_xvfb
trap 'kill ${app:-} $XVFB_PID 2>/dev/null || true' EXIT
SK42_DRIVE=press LD_PRELOAD=$PWD/$driver "$bin" &
app=$!
# The window by its class, whatever language its title is in.
id=
for _ in $(seq 50); do
  id=$(xwininfo -root -tree 2>/dev/null | awk '/\("sk42conv" "sk42conv"\).* 703x485/ { print $1; exit }')
  [ -n "$id" ] && break
  sleep 0.1
done
[ -n "$id" ] || { echo "the window did not appear" >&2; exit 1; }
sleep 1
mkdir -p "$(dirname "$out")"
import -window "$id" "$out"
echo "wrote $out"
