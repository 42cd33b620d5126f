#!/usr/bin/env bash
# Installs sk42conv with its installer into a Wine prefix of its own, as a user without
# administrator rights would (silently, for the current user): the programs, the
# Start-menu entries and the uninstaller are there, the installed sk42batch converts,
# and the uninstaller removes what was installed.
#   scripts/windows-installer-test.sh SETUP.EXE
set -euo pipefail
setup=$(realpath "$1")
export WINEPREFIX=$PWD/build/windows/wine-install WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
rm -rf "$WINEPREFIX"
wine=/usr/lib/wine/wine64
# Wine's desktop and services, started here, hold no output that a check reads.
$wine wineboot -i < /dev/null > /dev/null 2>&1
failed=0
check() {
  if eval "$2"; then echo "installer: ok: $1"; else echo "installer: FAILED: $1"; failed=1; fi
}

$wine "$setup" /S /CurrentUser
/usr/lib/wine/wineserver -w
installed=$(find "$WINEPREFIX/drive_c/users" -path '*/sk42conv/sk42batch.exe' -printf '%h\n' | head -n 1)
check "the programs are installed for the user" '[ -n "$installed" ] && [ -f "$installed/sk42conv.exe" ]'
check "the classic DLL, proj.db and Qt's platform plug-in beside them" \
  '[ -f "$installed/proj4classic.dll" ] && [ -f "$installed/proj.db" ] &&
   [ -f "$installed/plugins/platforms/qwindows.dll" ]'
check "GDAL, libxlsxwriter and GDAL's data of the DXF writer beside them" \
  '[ -f "$installed/libgdal-32.dll" ] && [ -f "$installed/libxlsxwriter.dll" ] &&
   [ -f "$installed/gdal/header.dxf" ] && [ -f "$installed/gdal/trailer.dxf" ]'
menu=$(find "$WINEPREFIX/drive_c" -path '*Start Menu/Programs/sk42conv' -type d | head -n 1)
check "the Start menu has the window, the console and the uninstaller" \
  '[ -f "$menu/sk42conv.lnk" ] && [ -f "$menu/sk42batch console.lnk" ] &&
   [ -f "$menu/Uninstall sk42conv.lnk" ]'
converted=$(cd /tmp && echo "55.75;37.62" | $wine "$installed/sk42batch.exe" --from wgs84 | tail -n 1)
check "the installed sk42batch converts" '[ "${converted##*;}" = "ok" ]'
# The magnetic model beside the programs, found there from any folder.
declination=$(cd /tmp && echo "55.75;37.62" |
  $wine "$installed/sk42batch.exe" --from wgs84 --declination 2026-06-01 | tail -n 1)
check "the installed sk42batch finds the magnetic model" \
  '[ -f "$installed/wmm2025.wmm.cof" ] && [ "${declination##*;}" = "ok" ]'

# In place (_?=), so that the uninstaller's end is the end of its run.
installed_windows="C:$(echo "${installed#"$WINEPREFIX/drive_c"}" | tr / '\\')"
$wine "$installed/uninstall.exe" /S /CurrentUser "_?=$installed_windows"
/usr/lib/wine/wineserver -w
check "the uninstaller removes the programs and the menu" \
  '[ ! -e "$installed/sk42conv.exe" ] && [ ! -e "$installed/wmm2025.wmm" ] &&
   [ ! -e "$installed/plugins" ] && [ ! -e "$menu" ] &&
   [ ! -e "$installed/libgdal-32.dll" ] && [ ! -e "$installed/gdal" ]'
/usr/lib/wine/wineserver -k || true
exit "$failed"
