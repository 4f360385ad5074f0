#!/usr/bin/env bash
# The reliability runs of CI, after ./test.sh, each in a build folder of its own:
#   1. preset fuzz (build-fuzz/): everything built with clang and warnings as errors, under the
#      address and undefined-behaviour sanitizers; it runs the whole test suite, walkthroughs and
#      the kill test included, and every fuzz target for LR_FUZZ_SECONDS (20) seconds from its
#      seed corpus, so a crash found before and kept in the corpus fails here again;
#   2. preset tsan (build-tsan/): the thread sanitizer over the engine's tests (the main-thread
#      queue) and the bridge's tests.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"
scripts/deps.sh

# The sprite packer and the language-file tool run at build time; built with the sanitizers, they
# would fail the build on the font library's deliberate leaks.
export LSAN_OPTIONS="suppressions=$PWD/tools/sanitizers/lsan.supp"

step() { printf '\n== %s (%s)\n' "$1" "$(date -u +%H:%M:%S)"; }

step "clang with warnings as errors, address and undefined-behaviour sanitizers: the suite and the fuzz targets"
[ -f build-fuzz/build.ninja ] || cmake --preset fuzz -DLR_FUZZ_SECONDS="${LR_FUZZ_SECONDS:-20}" >/dev/null
cmake --build --preset fuzz --parallel "$jobs"
ctest --preset fuzz --parallel "$jobs"

step "thread sanitizer: the main-thread queue and the bridge"
[ -f build-tsan/build.ninja ] || cmake --preset tsan >/dev/null
tsan_targets=(engine_tests android_tests game_plugin_tests)
cmake --build build-tsan --parallel "$jobs" --target "${tsan_targets[@]}"
export TSAN_OPTIONS="halt_on_error=1 suppressions=$PWD/tools/sanitizers/tsan.supp"
for t in "${tsan_targets[@]}"; do
  bin="$(find build-tsan/tests -type f -name "$t" -perm -u+x | head -n 1)"
  "$bin" --gtest_brief=1
done
step "done"
