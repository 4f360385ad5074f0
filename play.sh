#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game. Arguments pass through to the game and
# are read from the folder the script was started in (relative --screenshot, --data-dir ... paths).
set -euo pipefail
repo="$(cd "$(dirname "$0")" && pwd)"
"$repo/scripts/deps.sh"
"$repo/scripts/build.sh" >/dev/null
exec "$repo/build/lockedrooms" "$@"
