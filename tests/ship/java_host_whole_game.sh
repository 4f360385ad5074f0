#!/usr/bin/env bash
# The phone's process model on the desktop: a JVM starts first, the Java launcher (standing in for
# the game's activity) loads the game's shared library with System.loadLibrary and plays the whole
# game through it headless, the bridge on its JNI backend and the plug-ins the Java stand-ins in
# the same JVM. The walkthrough passes (exit 0), and the plug-in calls it made arrived in Java.
# usage: java_host_whole_game.sh JAVA LIBRARY_DIR CLASS_PATH SOURCE_DIR
set -euo pipefail
java=$1
libdir=$2
classpath=$3
src=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
set +e
"$java" -Xrs -Djava.library.path="$libdir" -Dlockedrooms.wire="$work/wire.txt" -cp "$classpath" \
    com.lockedrooms.launcher.GameLauncher --headless --data-dir "$work/data" --ads fail \
    --walkthrough "$src/tests/walkthroughs/whole_game.walk" >"$work/run.log" 2>&1
code=$?
set -e
if [ $code -ne 0 ]; then
  tail -30 "$work/run.log"
  echo "FAIL: the game in the JVM ended with $code"
  exit 1
fi
failed=0
# What the game's plug-in code sent, as Java received it: the SDK started, adverts asked for and
# refused, and the last door's analytics event.
for call in 'com.zell.zlpluginsdk.ZLPluginSDK.InitAnalysis(' 'com.zell.zlpluginsdk.ZLPluginSDK.InitAds(' \
            'com.zell.zlpluginsdk.ZLADSWrapper.LoadAds(' \
            'com.zell.zlpluginsdk.ZLAnalysisWrapper.CustomEvent(java.lang.String "解锁关卡 18", null)'; do
  grep -qF "$call" "$work/wire.txt" || { echo "FAIL: no $call reached the Java stand-ins"; failed=1; }
done
[ $failed -eq 0 ] && echo "ok   whole_game.walk played through libmain.so in a JVM, the plug-ins in Java"
exit $failed
