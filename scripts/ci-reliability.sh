#!/usr/bin/env bash
# The reliability runs of CI, after ./test.sh, each in a build folder of its own:
#   1. the whole test suite, walkthroughs included, under the address and undefined-behaviour
#      sanitizers (preset sanitize, GCC);
#   2. the thread sanitizer over the engine's tests (the main-thread queue) and the Android
#      bridge's tests (preset tsan);
#   3. a clang build of everything with warnings as errors (preset clang);
#   4. every fuzz target for LR_FUZZ_SECONDS (20) seconds from its seed corpus (preset fuzz), so a
#      crash found before and kept in the corpus fails here again.
# The kill test runs inside the suites (LR_KILL_COUNT kills, 100 unless set).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"
scripts/deps.sh

# The sprite packer runs at build time; built with the sanitizers, it would fail the build on the
# font library's deliberate leaks.
export LSAN_OPTIONS="suppressions=$PWD/tools/sanitizers/lsan.supp"

step() { printf '\n== %s (%s)\n' "$1" "$(date -u +%H:%M:%S)"; }

step "address and undefined-behaviour sanitizers: the whole suite"
[ -f build-sanitize/build.ninja ] || cmake --preset sanitize >/dev/null
cmake --build build-sanitize --parallel "$jobs"
ctest --preset sanitize --parallel "$jobs"

step "thread sanitizer: the main-thread queue and the bridge"
[ -f build-tsan/build.ninja ] || cmake --preset tsan >/dev/null
tsan_targets=(engine_tests android_tests game_plugin_tests)
cmake --build build-tsan --parallel "$jobs" --target "${tsan_targets[@]}"
export TSAN_OPTIONS="halt_on_error=1 suppressions=$PWD/tools/sanitizers/tsan.supp"
for t in "${tsan_targets[@]}"; do
  bin="$(find build-tsan/tests -type f -name "$t" -perm -u+x | head -n 1)"
  "$bin" --gtest_brief=1
done

step "clang, warnings as errors"
[ -f build-clang/build.ninja ] || cmake --preset clang >/dev/null
cmake --build build-clang --parallel "$jobs"

step "fuzz targets, ${LR_FUZZ_SECONDS:-20} s each from the corpus"
[ -f build-fuzz/build.ninja ] || cmake --preset fuzz -DLR_FUZZ_SECONDS="${LR_FUZZ_SECONDS:-20}" >/dev/null
cmake --build --preset fuzz --parallel "$jobs"
ctest --preset fuzz --parallel "$jobs"
