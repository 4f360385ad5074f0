#!/bin/sh
# ./play.sh started from another folder reads and writes its relative paths there.
# Usage: play_script.sh REPOSITORY
set -eu
repo=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/walks"
printf 'expect scene Start\n' > "$scratch/walks/start.walk"
cd "$scratch"
"$repo/play.sh" --headless --data-dir data --walkthrough walks/start.walk
"$repo/play.sh" --screenshot shot.png --data-dir data
test -s shot.png
test -d data
