#!/usr/bin/env bash
# Peak memory (maximum resident set, from /usr/bin/time) of the game's window in one Xvfb run:
# 10 s at the home screen as a player starts it (it goes idle and opens the audio device, then
# is asked to quit), and over the all_rooms walkthrough played in the window (adverts failing to
# load, as in the walkthrough tests, so that no interstitial covers a room); beside them the bare
# SDL2 window (trivial_sdl) for 10 s.
# usage: bench/memory.sh [BUILD_DIR]   (default build; needs xvfb-run and /usr/bin/time)
set -euo pipefail
build="${1:-build}"
game="$build/lockedrooms"
trivial="$build/bench/trivial_sdl"
walk="$(dirname "$0")/../tests/walkthroughs/all_rooms.walk"
for p in "$game" "$trivial"; do [ -x "$p" ] || { echo "missing $p: build it first" >&2; exit 1; }; done
[ -x /usr/bin/time ] || { echo "/usr/bin/time is missing: apt-get install time" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing: apt-get install xvfb" >&2; exit 1; }

exec xvfb-run -a -s "-screen 0 1280x1024x24" bash -s "$game" "$trivial" "$walk" <<'INNER'
set -euo pipefail
peak() {  # label, command...: prints the peak resident set in MiB
  local label=$1 out; shift
  out=$(mktemp)
  /usr/bin/time -f "%M" -o "$out" "$@" >/dev/null 2>&1 || { echo "$label: the run failed" >&2; rm -f "$out"; return 1; }
  awk -v l="$label" '{ printf "%s: %.1f MiB\n", l, $1 / 1024 }' "$out"
  rm -f "$out"
}
data=$(mktemp -d)
home() { "$1" --data-dir "$2" & local pid=$!; sleep 10; kill -TERM $pid; wait $pid; }
export -f home
peak "peak RSS, 10 s at the home screen" bash -c 'home "$0" "$1"' "$1" "$data"
rm -rf "$data"; data=$(mktemp -d)
peak "peak RSS over the all_rooms walkthrough" "$1" --data-dir "$data" --ads fail --walkthrough "$3"
rm -rf "$data"
peak "peak RSS, bare SDL2 window for 10 s" env LR_TRIVIAL_SECONDS=10 "$2"
INNER
