#!/usr/bin/env bash
# Builds the game (release preset) and plays it in a window. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target hazard-lane
exec build/release/bin/hazard-lane "$@"
