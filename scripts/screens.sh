#!/usr/bin/env bash
# Writes the pictures of docs/screens/: the home screen and the hint window (ask view, list
# view, and level 1 played half-way with its answer folded and tapped open) in each of the five
# languages, and level 18's hint window after every room's window was
# opened in turn in each CJK language, at 540 × 960. Run after a build.
set -euo pipefail
cd "$(dirname "$0")/.."
out=docs/screens
mkdir -p "$out"
for pair in cn=ChineseSimplified hk=ChineseTraditional en=English jp=Japanese kr=Korean; do
  short=${pair%%=*}
  lang=${pair#*=}
  data=$(mktemp -d)
  build/lockedrooms --headless --window 540x960 --lang "$lang" --data-dir "$data" --frames 3 \
    --screenshot "$out/home_$short.png"
  rm -rf "$data"
  data=$(mktemp -d)
  cp tests/walkthroughs/fixtures/level2_hints/Tip.json "$data/"
  (cd "$out" && ../../build/lockedrooms --headless --window 540x960 --lang "$lang" --data-dir "$data" \
    --screenshot "$data/last.png" --walkthrough ../../tests/walkthroughs/hint_window_pictures.walk)
  mv "$out/hint_ask.png" "$out/hint_ask_$short.png"
  mv "$out/hint_list.png" "$out/hint_list_$short.png"
  rm -rf "$data"
  data=$(mktemp -d)
  cp tests/walkthroughs/fixtures/all_unlocked/Level.json tests/walkthroughs/fixtures/all_hints/Tip.json "$data/"
  (cd "$out" && ../../build/lockedrooms --headless --window 540x960 --lang "$lang" --data-dir "$data" \
    --ads fail --screenshot "$data/last.png" --walkthrough ../../tests/walkthroughs/hint_progress_pictures.walk)
  mv "$out/hint_progress.png" "$out/hint_progress_$short.png"
  mv "$out/hint_progress_open.png" "$out/hint_progress_open_$short.png"
  rm -rf "$data"
done
for pair in cn=ChineseSimplified hk=ChineseTraditional jp=Japanese kr=Korean; do
  short=${pair%%=*}
  lang=${pair#*=}
  data=$(mktemp -d)
  cp tests/walkthroughs/fixtures/all_unlocked/Level.json tests/walkthroughs/fixtures/all_hints/Tip.json "$data/"
  (cd "$out" && ../../build/lockedrooms --headless --window 540x960 --lang "$lang" --data-dir "$data" \
    --ads fail --screenshot "$data/last.png" --walkthrough ../../tests/walkthroughs/hint_window_long_play.walk)
  mv "$out/hint_long_play.png" "$out/hint_long_play_$short.png"
  rm -rf "$data"
done
