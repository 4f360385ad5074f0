#!/usr/bin/env bash
# Idle CPU of the game's window against a bare SDL2 window, in the same run: both start under
# one Xvfb display, settle for 2 s, then their CPU time (user + system, from /proc/PID/stat) is
# read over 10 s with nothing changing on screen.
# usage: bench/idle_cpu.sh [BUILD_DIR]   (default build; needs xvfb-run)
set -euo pipefail
build="${1:-build}"
game="$build/lockedrooms"
trivial="$build/bench/trivial_sdl"
for p in "$game" "$trivial"; do [ -x "$p" ] || { echo "missing $p: build it first" >&2; exit 1; }; done
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing: apt-get install xvfb" >&2; exit 1; }

exec xvfb-run -a -s "-screen 0 1280x1024x24" bash -s "$game" "$trivial" <<'INNER'
set -euo pipefail
ticks=$(getconf CLK_TCK)
cpu_ms() { awk -v t="$ticks" '{ print ($14 + $15) * 1000 / t }' "/proc/$1/stat"; }
data=$(mktemp -d)
"$1" --data-dir "$data" >/dev/null 2>&1 & game=$!
LR_TRIVIAL_SECONDS=30 "$2" & trivial=$!
sleep 2
g0=$(cpu_ms $game); t0=$(cpu_ms $trivial)
sleep 10
g1=$(cpu_ms $game); t1=$(cpu_ms $trivial)
kill $game $trivial
wait $game $trivial 2>/dev/null || true
rm -rf "$data"
awk -v g0="$g0" -v g1="$g1" -v t0="$t0" -v t1="$t1" 'BEGIN { g = g1 - g0; t = t1 - t0
  printf "idle CPU over 10 s: game %.0f ms (%.2f %%), trivial SDL2 window %.0f ms (%.2f %%)\n", g, g / 100, t, t / 100 }'
INNER
