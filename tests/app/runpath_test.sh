#!/usr/bin/env bash
# Every built program finds the classic library and the formats module only through its
# own run path: no run path holds an empty element (read by the loader as the current
# directory) or a relative one, and a copy of sk42batch started from a folder that holds
# a library of either name does not load it.
# Usage: runpath_test.sh BUILD_DIR STAND_IN_LIBRARY
set -euo pipefail
build=$1
stand_in=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

checked=0
for program in "$build"/bin/*; do
  [ -x "$program" ] && [ -f "$program" ] || continue
  head -c 4 "$program" | grep -q 'ELF' || continue
  runpath=$(readelf -d "$program" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]$/\1/p')
  [ -n "$runpath" ] || continue
  IFS=: read -r -a elements <<<"$runpath"
  [[ "$runpath" != :* && "$runpath" != *: && "$runpath" != *::* ]] ||
    { echo "$program: empty element in RUNPATH $runpath"; exit 1; }
  for element in "${elements[@]}"; do
    [[ "$element" == '$ORIGIN'* || "$element" == /* ]] ||
      { echo "$program: relative element in RUNPATH $runpath"; exit 1; }
  done
  checked=$((checked + 1))
done
[ "$checked" -gt 0 ] || { echo "no program with a run path in $build/bin"; exit 1; }

mkdir -p "$work/copy" "$work/here"
cp "$build/bin/sk42batch" "$work/copy/"
cp "$stand_in" "$work/here/libproj4classic.so"
cp "$stand_in" "$work/here/libsk42formats.so"
cd "$work/here"
status=0
echo "55.75;37.62" | "$work/copy/sk42batch" --from wgs84 >/dev/null 2>"$work/err" || status=$?
[ "$status" -eq 2 ] || { echo "the copy ran with exit $status"; cat "$work/err"; exit 1; }
grep -q 'System Error.  Code: 2\.' "$work/err" ||
  { echo "the copy loaded a library from the current directory:"; cat "$work/err"; exit 1; }
status=0
echo "55.75;37.62" | "$work/copy/sk42batch" --from wgs84 --format xlsx -o out.xlsx \
  2>"$work/err" || status=$?
[ "$status" -eq 2 ] && [ ! -e out.xlsx ] &&
  grep -q '^sk42batch: cannot load the formats module: .*/lib/sk42conv/libsk42formats.so: cannot open' "$work/err" ||
  { echo "the copy wrote a workbook, or loaded a module from the current directory:"
    cat "$work/err"; exit 1; }
echo "checked $checked run paths; the copy found no library and no module"
