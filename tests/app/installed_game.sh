#!/bin/sh
# Installs the build into a scratch prefix, moves the installation to another folder and plays it
# there: sixty headless frames, a screenshot, the level select walkthrough and the validator.
# Usage: installed_game.sh BUILD_DIR WALKTHROUGH
set -eu
build=$1
walk=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cmake --install "$build" --prefix "$scratch/installed" >/dev/null
mv "$scratch/installed" "$scratch/moved"
game="$scratch/moved/games/lockedrooms"
"$game" --headless --frames 60 --data-dir "$scratch/data"
"$game" --screenshot "$scratch/shot.png" --frames 30 --data-dir "$scratch/data"
test -s "$scratch/shot.png"
"$game" --headless --data-dir "$scratch/walk-data" --walkthrough "$walk"
"$scratch/moved/bin/lockedrooms-validate"
