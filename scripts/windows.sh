#!/usr/bin/env bash
# Builds sk42conv and sk42batch for 64-bit Windows against the libraries of
# scripts/windows-deps.sh (which it runs first: most of an hour when its cache is cold,
# seconds when warm), runs their tests under Wine and makes the portable zip and the
# installer in build/windows/.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "$(id -u)" -eq 0 ]; then as_root=(); else as_root=(sudo); fi
missing=()
for package in wine64 nsis xvfb xauth icoutils zip unzip; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "windows: installing ${missing[*]}"
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

SK42_WINDOWS_PREFIX=$(bash scripts/windows-deps.sh)
export SK42_WINDOWS_PREFIX

# The Linux sk42batch, whose output the Windows one must match byte for byte.
cmake --preset dev >/dev/null
cmake --build --preset dev --target sk42batch

# One Wine prefix for the build's tests, made once; its server stays up for the run.
export WINEPREFIX=$PWD/build/windows/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p build/windows
[ -f "$WINEPREFIX/system.reg" ] || /usr/lib/wine/wine64 wineboot -i < /dev/null > /dev/null 2>&1
# A server left from an earlier run is ended first.
/usr/lib/wine/wineserver -k 2>/dev/null || true
/usr/lib/wine/wineserver -w
/usr/lib/wine/wineserver -p
source scripts/xvfb.sh
start_xvfb
trap '/usr/lib/wine/wineserver -k 2>/dev/null || true; kill "$XVFB_PID" 2>/dev/null || true' EXIT
# Wine starts its desktop and services with the first program; started here, they hold
# no test's output open, so that no test waits for them to close it.
/usr/lib/wine/wine64 cmd /c exit < /dev/null > /dev/null 2>&1

# nlohmann-json is headers only, the same for every system: the host's package, staged
# as a prefix of its own that the windows preset names.
host_headers=build/windows/host-headers
rm -rf "$host_headers" && mkdir -p "$host_headers/include" "$host_headers/share/cmake"
cp -r /usr/include/nlohmann "$host_headers/include/"
cp -r /usr/share/cmake/nlohmann_json "$host_headers/share/cmake/"
cmake --preset windows >/dev/null
cmake --build --preset windows
ctest --preset windows

# The folder that ships, zipped with its own top folder, and the installer over it.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/windows/CMakeCache.txt)
stage=build/windows/stage
rm -rf "$stage"
cmake --install build/windows --prefix "$stage/sk42conv-$version" >/dev/null
zip=build/windows/sk42conv-$version-win64.zip
rm -f "$zip"
(cd "$stage" && zip -qr9 "../$(basename "$zip")" "sk42conv-$version")
makensis -V2 build/windows/installer.nsi
bash scripts/windows-installer-test.sh "build/windows/sk42conv-$version-win64-setup.exe"
ls -l "$zip" "build/windows/sk42conv-$version-win64-setup.exe"
