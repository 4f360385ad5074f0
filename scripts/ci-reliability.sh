#!/usr/bin/env bash
# The reliability runs of CI, after ./test.sh, each in a build folder of its own:
#   1. preset fuzz (build-fuzz/): everything built with clang and warnings as errors, under the
#      address and undefined-behaviour sanitizers; it runs the whole test suite, walkthroughs and
#      the kill test included (not the room solver's searches, which replay those same walkthrough
#      paths thousands of times and run in ./test.sh), and every fuzz target for LR_FUZZ_SECONDS (20) seconds from its
#      seed corpus, so a crash found before and kept in the corpus fails here again;
#   2. preset tsan (build-tsan/): the thread sanitizer over the engine's tests (the main-thread
#      queue) and the bridge's tests.
# When ./test.sh has built the release tree (build/) first, as in CI, the clang build copies the
# sprite sheets, sounds, faces and sealed files that build made (LR_ASSETS_FROM_BUILD) instead of
# drawing them all again with the sanitized asset tool; the asset tool is still built with the
# sanitizers, for its own tests.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"
scripts/deps.sh

# The sprite packer and the language-file tool run at build time; built with the sanitizers, they
# would fail the build on the font library's deliberate leaks.
export LSAN_OPTIONS="suppressions=$PWD/tools/sanitizers/lsan.supp"

# Each step's start, and the processor time (user, system) that what this script ran has spent so
# far (the builtin times, run in this shell: in a subshell it would count nothing).
cpu_file="$(mktemp)"
trap 'rm -f "$cpu_file"' EXIT
step() {
  times >"$cpu_file"
  printf '\n== %s (%s; processor time so far: %s)\n' "$1" "$(date -u +%H:%M:%S)" "$(tail -n 1 "$cpu_file")"
}

step "clang with warnings as errors, address and undefined-behaviour sanitizers: the suite and the fuzz targets"
fuzz_options=(-DLR_FUZZ_SECONDS="${LR_FUZZ_SECONDS:-20}")
if [ -f build/CMakeCache.txt ] && [ -d build/assets/Resources/Sprites ]; then
  fuzz_options+=(-DLR_ASSETS_FROM_BUILD="$PWD/build")
fi
[ -f build-fuzz/build.ninja ] || cmake --preset fuzz "${fuzz_options[@]}" >/dev/null
cmake --build --preset fuzz --parallel "$jobs"
ctest --preset fuzz --parallel "$jobs" --exclude-regex '^solve_'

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
