#!/usr/bin/env bash
# Takes the README's screenshots: the window under Xvfb after a "From WGS84" press with
# 55.75, 37.62, or with --card the sheet card of that point at 1:50,000, or with --lists
# the lists-and-files window with a pasted list converted, in the language of the
# environment (LC_ALL=ru_RU.UTF-8 for the Russian one). Needs a dev build, Xvfb, xwininfo
# and ImageMagick's import.
# Usage: scripts/screenshot.sh [--card|--lists] [OUTPUT.png]
set -euo pipefail
cd "$(dirname "$0")/.."
drive=press size=703x485 default=docs/window.png
if [ "${1:-}" = --card ]; then
  drive=card size=600x700 default=docs/card.png
  shift
elif [ "${1:-}" = --lists ]; then
  drive=lists size=900x720 default=docs/lists.png
  shift
fi
out=${1:-$default}
bin=build/dev/bin/sk42conv
driver=build/dev/fixtures/libwindow_driver.so
[ -x "$bin" ] && [ -f "$driver" ] || { echo "build the dev preset first" >&2; exit 2; }

source scripts/xvfb.sh
start_xvfb
trap 'kill ${app:-} $XVFB_PID 2>/dev/null || true' EXIT
SK42_DRIVE=$drive LD_PRELOAD=$PWD/$driver "$bin" &
app=$!
# The window by its class and size, whatever language its title is in.
id=
for _ in $(seq 50); do
  id=$(xwininfo -root -tree 2>/dev/null | awk '/\("sk42conv" "sk42conv"\).* '"$size"'/ { print $1; exit }')
  [ -n "$id" ] && break
  sleep 0.1
done
[ -n "$id" ] || { echo "the window did not appear" >&2; exit 1; }
sleep 1
mkdir -p "$(dirname "$out")"
import -window "$id" "$out"
echo "wrote $out"
