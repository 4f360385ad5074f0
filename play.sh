#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game. Arguments pass through to the game.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
scripts/build.sh >/dev/null
exec build/lockedrooms "$@"
