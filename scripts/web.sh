#!/usr/bin/env bash
# Builds the browser game into build/web/ (index.html, hazard-lane.js, .wasm, .data) with
# Debian's emscripten. Installs what it needs with apt-get; the C libraries are built from
# Debian's source packages once per build folder (build/web-deps) and reused. Nothing is
# downloaded at build time besides Debian's packages.
#   bash scripts/web.sh          build
#   bash scripts/web.sh --test   build, then run the browser test (tests/web)
# Serve build/web/ with any static server, e.g. python3 -m http.server -d build/web 8000.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=${HL_WEB_JOBS:-$(nproc)}

packages=(emscripten tcl dpkg-dev python3 python3-fonttools fonts-dejavu-core)
[[ "${1:-}" == "--test" ]] && packages+=(chromium python3-websocket)
bash scripts/install-deps.sh
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "web: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
# emcc runs its JavaScript passes with the node on the PATH, which may not be Debian's.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
export HL_WEB_JOBS=$jobs

bash scripts/web/build-deps.sh build/web-deps

# The baker and the packer run at build time, so they are built for this machine (the release
# preset's tree).
echo "web: host baker and packer"
[[ -f build/release/build.ninja ]] || cmake --preset release >/dev/null
cmake --build --preset release --target hl-baker hl-pack -j "$jobs" >/dev/null

# Optimised for size (-Os, and -Oz over the whole program at the link): 3.86 MB of wasm
# against 4.78 at -O3, the game's logic a fifth slower (still under two tenths of a
# millisecond a frame; drawing is the GPU's).
# Debian's python (-DPython3_EXECUTABLE) packs the data: its fonttools cuts the font down.
echo "web: game"
emcmake cmake -S . -B build/web-cmake -G Ninja -Wno-dev \
  -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DHL_WEB_PREFIX="$root/build/web-deps/prefix" \
  -DHL_HOST_BAKER="$root/build/release/bin/hl-baker" \
  -DHL_HOST_PACKER="$root/build/release/bin/hl-pack" \
  -DHL_WEB_SITE_DIR="$root/build/web" \
  -DPython3_EXECUTABLE=/usr/bin/python3 \
  -DHL_BUILD_TESTS=OFF -DHL_BUILD_BENCH=OFF >/dev/null
cmake --build build/web-cmake -j "$jobs"
echo "web: built $root/build/web"

if [[ "${1:-}" == "--test" ]]; then
  # Debian's python: python3-websocket is installed for it.
  /usr/bin/python3 tests/web/browser_test.py build/web --desktop build/release/bin/hazard-lane
fi
