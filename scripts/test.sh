#!/usr/bin/env bash
# Builds everything (release preset) and runs every test. Rendering tests get a virtual display.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --test
cmake --preset release >/dev/null
cmake --build --preset release
jobs=$(nproc)
if [[ -z "${DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 1080x2248x24" ctest --preset release -j "$jobs"
fi
exec ctest --preset release -j "$jobs"
