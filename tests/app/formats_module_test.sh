#!/usr/bin/env bash
# The formats module has no engine of its own: the loader binds it to the engine of the
# program that loads it. Every built program that can load it (it defines FormatsModule)
# must define, among its exported symbols, each symbol the module takes that none of the
# module's own libraries defines; a missing one would fail the loading at run time.
# Usage: formats_module_test.sh BUILD_DIR
set -euo pipefail
build=$1
module=$(find "$build/lib" -path '*/sk42conv/libsk42formats.so' -print -quit)
[ -n "$module" ] || { echo "no libsk42formats.so in $build"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

defined() { nm -D --defined-only "$1" 2>/dev/null | awk '{ sub(/@.*/, "", $3); print $3 }'; }
nm -D --undefined-only "$module" | awk '$1 == "U" { sub(/@.*/, "", $2); print $2 }' |
  sort -u > "$work/taken"
ldd "$module" | awk '/=> \// { print $3 } $1 ~ /^\// { print $1 }' |
  while read -r library; do defined "$library"; done |
  sort -u > "$work/libraries"
comm -23 "$work/taken" "$work/libraries" > "$work/from-program"
[ -s "$work/from-program" ] || { echo "the module takes nothing from the program"; exit 1; }

checked=0
for program in "$build"/bin/*; do
  [ -x "$program" ] && [ -f "$program" ] && head -c 4 "$program" | grep -q 'ELF' || continue
  defined "$program" | sort -u > "$work/program"
  grep -qx '_Z13FormatsModuleRNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE' \
    "$work/program" || continue
  missing=$(comm -23 "$work/from-program" "$work/program" | c++filt)
  [ -z "$missing" ] || { echo "$program lacks what the formats module takes:"; echo "$missing"
                         exit 1; }
  checked=$((checked + 1))
done
[ "$checked" -ge 2 ] || { echo "only $checked programs can load the module"; exit 1; }
echo "$checked programs hold the $(wc -l < "$work/from-program") symbols the module takes"
