#!/usr/bin/env bash
# Takes the README's screenshot of the Windows build: the installed folder's
# sk42conv.exe under Wine and Xvfb, in Russian, after "From WGS84" with 55.75, 37.62
# typed and pressed as a user would. Needs scripts/windows.sh to have run.
# Usage: scripts/windows-screenshot.sh [OUTPUT.png]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/window-windows-ru.png}
program=$(ls build/windows/stage/sk42conv-*/sk42conv.exe 2>/dev/null | head -n 1)
[ -n "$program" ] || { echo "run scripts/windows.sh first" >&2; exit 2; }
for package in xdotool imagemagick x11-utils; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$package"
done

export WINEPREFIX=$PWD/build/windows/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
source scripts/xvfb.sh
start_xvfb
trap 'kill ${app:-} 2>/dev/null; /usr/lib/wine/wineserver -k 2>/dev/null; kill $XVFB_PID 2>/dev/null || true' EXIT
LC_ALL=ru_RU.UTF-8 /usr/lib/wine/wine64 "$program" &
app=$!
id=
for _ in $(seq 100); do
  id=$(xdotool search --onlyvisible --name 'WGS84 <-> ' 2>/dev/null | head -n 1) || true
  [ -n "$id" ] && break
  sleep 0.2
done
[ -n "$id" ] || { echo "the window did not appear" >&2; exit 1; }
sleep 1
# Driven by the keyboard along the window's tab order, so that no pixel position of the
# layout is written here: the focus starts on "From Gauss-Kruger", then its copy button,
# the WGS84 latitude, longitude and height, the SK-42 fields and the log, the plane's X and
# Y, and "From WGS84".
xdotool windowfocus --sync "$id"
xdotool key --window "$id" Tab Tab type --delay 50 "55.75"
xdotool key --window "$id" Tab type --delay 50 "37.62"
xdotool key --window "$id" --delay 50 Tab Tab Tab Tab Tab Tab Tab Tab space
sleep 1
mkdir -p "$(dirname "$out")"
import -window "$id" "$out"
echo "wrote $out"
