#!/usr/bin/env bash
# Runs a program of the Windows build under Wine: the emulator of its tests, and of the
# test scripts that start the programs. The DLLs of the dependency prefix are on the
# program's PATH (for the tests outside the programs' folder, which holds the rest, as
# it will on Windows).
#   scripts/wine-run.sh PREFIX WINEPREFIX PROGRAM [ARGUMENT...]
set -euo pipefail
prefix=$1
export WINEPREFIX=$2
shift 2
windows_path() { echo "Z:${1//\//\\}"; }
export WINEPATH="$(windows_path "$prefix/bin")"
export WINEDEBUG=${WINEDEBUG:--all}
# No prompts for Wine's .NET and HTML engines, which no program here uses; no debugger
# for a program that crashes, which would wait for it for ever: the crash fails the test.
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
exec /usr/lib/wine/wine64 "$@"
