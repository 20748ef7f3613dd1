#!/usr/bin/env bash
# Builds everything and runs every test twice: the release preset, then the asan preset
# (address, undefined-behaviour and leak sanitizers). Rendering tests get a virtual display.
# The sanitizer pass roughly doubles the time (about 18 CPU-minutes for its clean build and tests
# against 7 for release); HL_SKIP_ASAN=1 leaves it out for a quick local run. Last, the tsan
# preset runs the threaded tests under the thread sanitizer (see its block below).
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

# Thread sanitizer: only the programs whose tests start threads (the background scene load and
# its read-ahead, the sound device on SDL's dummy driver, plug-in messages sent from other
# threads); about a minute of building on 2 cores' worth of work, and a second of tests.
# HL_SKIP_TSAN=1 leaves it out.
if [[ "${HL_SKIP_TSAN:-0}" != 1 ]]; then
  echo "== tsan"
  cmake --preset tsan >/dev/null
  cmake --build --preset tsan
  SDL_AUDIODRIVER=dummy ctest --preset tsan -j "$jobs"
fi

# The browser build and its test in a real browser: scripts/web.sh builds the C libraries from
# Debian's sources with emscripten (once, into build/web-deps) and the game into build/web, then
# headless chromium plays it against the release game's run of the same seed
# (tests/web/browser_test.py). HL_SKIP_WEB=1 leaves it out.
if [[ "${HL_SKIP_WEB:-0}" != 1 ]]; then
  echo "== web"
  bash scripts/web.sh --test
fi
