#!/usr/bin/env bash
# The game draws its text with its own faces: started where fontconfig reaches no font at all (an
# empty configuration, no user fonts), every language's home screen is the picture in
# docs/screens (the pictures made with the system's Noto Sans CJK faces).
# usage: home_screens_without_fonts.sh GAME SOURCE_DIR
set -euo pipefail
game=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/fontconfig"
printf '<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n<fontconfig></fontconfig>\n' >"$work/fontconfig/fonts.conf"
failed=0
for pair in cn=ChineseSimplified hk=ChineseTraditional en=English jp=Japanese kr=Korean; do
  short=${pair%%=*}
  lang=${pair#*=}
  data=$(mktemp -d -p "$work")
  if ! env HOME="$work/home" XDG_DATA_HOME="$work/home" XDG_CONFIG_HOME="$work/home" XDG_CACHE_HOME="$work/home" \
      FONTCONFIG_FILE="$work/fontconfig/fonts.conf" FONTCONFIG_PATH="$work/fontconfig" \
      "$game" --headless --window 540x960 --lang "$lang" --data-dir "$data" --frames 3 \
      --screenshot "$work/home_$short.png"; then
    echo "FAIL $lang: the game did not draw its home screen without system fonts"
    failed=1
  elif ! cmp -s "$work/home_$short.png" "$src/docs/screens/home_$short.png"; then
    echo "FAIL $lang: the home screen differs from docs/screens/home_$short.png (after a change of look: scripts/screens.sh)"
    failed=1
  else
    echo "ok   $lang"
  fi
done
exit $failed
