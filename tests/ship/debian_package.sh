#!/usr/bin/env bash
# The desktop players' package: built with cpack from the build folder, checked by lintian (no
# error) and appstreamcli, unpacked with dpkg-deb -x into a temporary folder, and played there
# headless (the installed program finds its resources beside its own folder).
# usage: debian_package.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$build" && cpack -G DEB -B "$work/out") >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; echo "FAIL: cpack"; exit 1; }
deb=$(ls "$work"/out/lockedrooms_*.deb)
failed=0
lintian --no-tag-display-limit "$deb" >"$work/lintian.log" 2>&1 || true
if grep -q "^E:" "$work/lintian.log"; then
  grep "^E:" "$work/lintian.log"
  echo "FAIL: lintian reports errors"; failed=1
fi
dpkg-deb -x "$deb" "$work/root"
metainfo="$work/root/usr/share/metainfo/com.lockedrooms.LockedRooms.metainfo.xml"
appstreamcli validate --no-net "$metainfo" || { echo "FAIL: appstreamcli validate"; failed=1; }
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0; do
  [[ $depends == *"$lib"* ]] || { echo "FAIL: the package does not depend on $lib ($depends)"; failed=1; }
done
for f in usr/games/lockedrooms usr/share/applications/com.lockedrooms.LockedRooms.desktop \
         usr/share/icons/hicolor/scalable/apps/lockedrooms.svg usr/share/icons/hicolor/256x256/apps/lockedrooms.png \
         usr/share/games/lockedrooms/Resources/Fonts/LICENSE.txt usr/share/doc/lockedrooms/copyright; do
  [ -e "$work/root/$f" ] || { echo "FAIL: the package lacks /$f"; failed=1; }
done
data=$(mktemp -d -p "$work")
walk=$(dirname "$0")/../walkthroughs/level1_study.walk
if ! "$work/root/usr/games/lockedrooms" --headless --data-dir "$data" --ads fail --walkthrough "$walk" >"$work/run.log" 2>&1; then
  tail -20 "$work/run.log"
  echo "FAIL: the unpacked game did not play the first room"; failed=1
fi
# Its own faces, read from the unpacked resources: the English home screen as docs/screens shows it.
if ! "$work/root/usr/games/lockedrooms" --headless --window 540x960 --lang English --data-dir "$(mktemp -d -p "$work")" \
    --frames 3 --screenshot "$work/home.png" >"$work/shot.log" 2>&1 ||
   ! cmp -s "$work/home.png" "$(dirname "$0")/../../docs/screens/home_en.png"; then
  tail -5 "$work/shot.log"
  echo "FAIL: the unpacked game's home screen differs from docs/screens/home_en.png"; failed=1
fi
[ $failed -eq 0 ] && echo "ok   $(basename "$deb"): lintian without errors, metainfo valid, played from $work/root"
exit $failed
