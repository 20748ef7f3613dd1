#!/usr/bin/env bash
# Builds everything and runs every test twice: the release preset, then the asan preset
# (address, undefined-behaviour and leak sanitizers). Rendering tests get a virtual display.
# The sanitizer pass roughly doubles the time (about 18 CPU-minutes for its clean build and tests
# against 7 for release); HL_SKIP_ASAN=1 leaves it out for a quick local run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --test
jobs=$(nproc)
run_tests() {
  if [[ -z "${DISPLAY:-}" ]]; then
    xvfb-run -a -s "-screen 0 1080x2248x24" ctest --preset "$1" -j "$jobs"
  else
    ctest --preset "$1" -j "$jobs"
  fi
}
presets=(release)
[[ "${HL_SKIP_ASAN:-0}" == 1 ]] || presets+=(asan)
for preset in "${presets[@]}"; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  run_tests "$preset"
done
