#!/usr/bin/env bash
# A cross build's configure: without pkg-config and without fontconfig (both made unfindable),
# with the asset tool taken from a host build (LR_HOST_TOOLS_DIR). The configure succeeds, builds
# no asset tool of its own, runs the host's for the assets, and links no fontconfig.
# usage: configure_without_pkg_config.sh SOURCE_DIR HOST_BUILD_DIR
set -euo pipefail
src=$1
host=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! env PKG_CONFIG=/nonexistent cmake -S "$src" -B "$work" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DLR_BUILD_TESTS=OFF -DLR_BUILD_BENCH=OFF -DLR_HOST_TOOLS_DIR="$host" \
    -DPKG_CONFIG_EXECUTABLE=/nonexistent/pkg-config -DCMAKE_DISABLE_FIND_PACKAGE_Fontconfig=ON >"$work/configure.log" 2>&1; then
  cat "$work/configure.log"
  echo "FAIL: the configure without pkg-config and fontconfig failed"
  exit 1
fi
failed=0
if grep -q "build lockedrooms-assets:" "$work/build.ninja"; then
  echo "FAIL: the cross build builds its own asset tool"; failed=1
fi
if ! grep -qF "$host/lockedrooms-assets encrypt-lang" "$work/build.ninja"; then
  echo "FAIL: the language files are not made with the host's asset tool"; failed=1
fi
if grep -qi "fontconfig" "$work/build.ninja"; then
  echo "FAIL: something links fontconfig"; failed=1
fi
[ $failed -eq 0 ] && echo "ok   configured without pkg-config and fontconfig, with the host's asset tool"
exit $failed
