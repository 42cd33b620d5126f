#!/usr/bin/env bash
# sk42batch.exe loads the classic DLL only from its own folder (a fake one in the
# current folder is never loaded, and without its own the error is code 126), refuses
# to write over its input, and a run killed in the middle of a file leaves the earlier
# output as it was.
#   safety.sh WINDOWS_SK42BATCH FAKE_DLL WINE_RUN...
set -euo pipefail
program=$1
fake=$2
shift 2
wine_run=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
check() {
  if eval "$2"; then echo "ok: $1"; else echo "FAILED: $1"; failed=1; fi
}

# A copy of the program in a folder without the DLL, started in a folder that holds a
# fake proj4classic.dll (one without pj_fwd, which would fail with code 127).
mkdir "$work/alone" "$work/current"
cp "$program" "$work/alone/"
cp "$fake" "$work/current/proj4classic.dll"
echo "55.75;37.62" > "$work/current/in.csv"
(cd "$work/current" && "${wine_run[@]}" "$work/alone/sk42batch.exe" --from wgs84 in.csv \
  > out.txt 2> err.txt) && status=0 || status=$?
check "without its DLL the program stops with status 2" '[ "$status" -eq 2 ]'
check "the error is code 126" 'grep -q "System Error.  Code: 126\." "$work/current/err.txt"'

# The real program, started in the same folder, converts with its own DLL.
(cd "$work/current" && "${wine_run[@]}" "$program" --from wgs84 in.csv > out.txt 2> err.txt) &&
  status=0 || status=$?
check "beside a fake DLL the program converts with its own" \
  '[ "$status" -eq 0 ] && grep -q ";ok$" "$work/current/out.txt"'

(cd "$work/current" && "${wine_run[@]}" "$program" --from wgs84 -o in.csv in.csv \
  > out.txt 2> err.txt) && status=0 || status=$?
check "output onto input is refused" \
  '[ "$status" -eq 2 ] && grep -q "output file is input file in.csv" "$work/current/err.txt" &&
   [ "$(cat "$work/current/in.csv")" = "55.75;37.62" ]'

# Killed while writing: the earlier output stays whole.
awk 'BEGIN { for (i = 0; i < 3000000; i++) printf "%.6f;%.6f\n", 50 + i % 1000 / 100, 30 + i % 700 / 100 }' \
  > "$work/current/big.csv"
echo "earlier output" > "$work/current/result.csv"
(cd "$work/current" && exec "${wine_run[@]}" "$program" --from wgs84 -o result.csv big.csv \
  > /dev/null 2>&1) &
runner=$!
# Killed as soon as its temporary file beside the output holds some of the points.
for _ in $(seq 300); do
  compgen -G "$work/current/.result.csv.*" > /dev/null &&
    [ -n "$(find "$work/current" -name '.result.csv.*' -size +1k)" ] && break
  sleep 0.1
done
check "the output is written to a temporary file beside it" \
  'compgen -G "$work/current/.result.csv.*" > /dev/null'
kill -9 "$runner" 2>/dev/null || true
wait "$runner" 2>/dev/null || true
check "a killed run leaves the earlier output intact" \
  '[ "$(cat "$work/current/result.csv")" = "earlier output" ]'
exit "$failed"
