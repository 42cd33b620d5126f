#!/usr/bin/env bash
# The reliability runs that follow the normal tests in CI: every test under
# AddressSanitizer and UndefinedBehaviorSanitizer (leaks included), the library-loading
# tests under ThreadSanitizer, and each fuzz target for 30 seconds from its seed corpus.
# Under a sanitizer, dlopen is called from the sanitizer runtime, so the program's
# RUNPATH is not consulted: these runs point LD_LIBRARY_PATH at the build's library.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/bootstrap.sh

echo "== AddressSanitizer and UndefinedBehaviorSanitizer: every test"
cmake --preset asan >/dev/null
cmake --build --preset asan
QT_QPA_PLATFORM=offscreen ctest --preset asan -j "$(nproc)"

echo "== ThreadSanitizer: loading the library from many threads at once"
cmake --preset tsan >/dev/null
cmake --build --preset tsan --target projection_tests
TSAN_OPTIONS=halt_on_error=1 LD_LIBRARY_PATH="$PWD/build/tsan/lib/sk42conv" \
  build/tsan/bin/projection_tests --gtest_filter='Proj4Binding.*'

echo "== Fuzzing: 30 seconds a target"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for target in number angle batch_line gpx gdal_rows; do
  mkdir -p "$work/$target"
  # GDAL's own drivers leak on some broken files (its ODS reader, in Debian's 3.6.2): the
  # GDAL readers' target looks for crashes, hangs and runs past their bounds, not for them.
  leaks=1
  [ "$target" = gdal_rows ] && leaks=0
  if ! ASAN_OPTIONS="detect_leaks=$leaks" LD_LIBRARY_PATH="$PWD/build/fuzz/lib/sk42conv" \
       "build/fuzz/bin/fuzz_$target" -max_total_time=30 \
       -timeout=1 -artifact_prefix="$work/" "$work/$target" "tests/fuzz/corpus/$target" \
       > "$work/$target.log" 2>&1; then
    tail -n 40 "$work/$target.log"
    for finding in "$work"/crash-* "$work"/timeout-* "$work"/leak-*; do
      [ -f "$finding" ] && { echo "finding $finding:"; base64 -w0 "$finding"; echo; }
    done
    echo "fuzz_$target found a fault" >&2
    exit 1
  fi
  echo "fuzz_$target: $(grep -E '^Done' "$work/$target.log")"
done
