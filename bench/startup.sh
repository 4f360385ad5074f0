#!/usr/bin/env bash
# Start-up of the game's window against a bare SDL2 window, in one Xvfb run: each of N pairs
# runs the game to its first presented frame and exit (`lockedrooms --frames 1`, a fresh data
# folder) and the bare window (`trivial_sdl`, first frame and exit), one after the other. Prints
# the median wall time of each and the median of the per-pair ratios game / bare window.
# usage: bench/startup.sh [BUILD_DIR] [PAIRS]   (default build, 21 pairs; needs xvfb-run)
set -euo pipefail
build="${1:-build}"
pairs="${2:-21}"
game="$build/lockedrooms"
trivial="$build/bench/trivial_sdl"
for p in "$game" "$trivial"; do [ -x "$p" ] || { echo "missing $p: build it first" >&2; exit 1; }; done
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing: apt-get install xvfb" >&2; exit 1; }

exec xvfb-run -a -s "-screen 0 1280x1024x24" bash -s "$game" "$trivial" "$pairs" <<'INNER'
set -euo pipefail
ms() { local t0 t1; t0=$(date +%s%N); "$@" >/dev/null 2>&1; t1=$(date +%s%N); echo $(( (t1 - t0) / 1000 )); }
LR_TRIVIAL_SECONDS=0 "$2" >/dev/null 2>&1 || true  # warm the caches once, both programs
data=$(mktemp -d)
"$1" --data-dir "$data" --frames 1 >/dev/null 2>&1 || true
results=$(mktemp)
for i in $(seq "$3"); do
  rm -rf "$data"; data=$(mktemp -d)
  g=$(ms "$1" --data-dir "$data" --frames 1)
  t=$(ms env LR_TRIVIAL_SECONDS=0 "$2")
  echo "$g $t" >> "$results"
done
rm -rf "$data"
sort -n -k1 "$results" | awk '{ g[NR] = $1 } END { printf "game, first frame and exit: median %.1f ms\n", g[int((NR + 1) / 2)] / 1000 }'
sort -n -k2 "$results" | awk '{ t[NR] = $2 } END { printf "bare SDL2 window, first frame and exit: median %.1f ms\n", t[int((NR + 1) / 2)] / 1000 }'
awk '{ print $1 / $2 }' "$results" | sort -g | awk '{ r[NR] = $1 } END { printf "median ratio game / bare window over %d pairs: %.2f\n", NR, r[int((NR + 1) / 2)] }'
rm -f "$results"
INNER
