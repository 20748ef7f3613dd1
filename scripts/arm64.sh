#!/usr/bin/env bash
# Builds the engine, the game and the tests for arm64 (a phone's processor) with Debian's cross
# compiler and Debian's multiarch arm64 libraries into build/arm64, and runs them under qemu-user:
# every test that needs no display, then the level validator, whose seconds per road must be the
# very ones of this machine's release build. The baker and the packer run on this machine.
# Installs what it needs with apt-get (the arm64 architecture is added to dpkg). Not part of the
# test command; the README's "arm64" section says where it stands.
#   bash scripts/arm64.sh            build and test
#   HL_ARM64_JOBS=N                  parallel jobs (default: all cores)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=${HL_ARM64_JOBS:-$(nproc)}
started=$(date +%s)

bash scripts/install-deps.sh --test
arm64_libs=(libsdl2-dev libsdl2-ttf-dev libgles-dev libegl-dev libx11-dev libbullet-dev libsqlite3-dev libstb-dev
            libtinygltf-dev libgtest-dev libgmock-dev zlib1g-dev)
packages=(g++-aarch64-linux-gnu qemu-user file)
for p in "${arm64_libs[@]}"; do packages+=("$p:arm64"); done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "arm64: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  dpkg --add-architecture arm64
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

echo "arm64: this machine's release build (baker, packer, and the validator's figures to match)"
cmake --preset release >/dev/null
cmake --build --preset release --target hl-baker hl-pack hazard-lane -j "$jobs" >/dev/null

echo "arm64: cross build"
cmake -S . -B build/arm64 -G Ninja -Wno-dev \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/aarch64-linux-gnu.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g -DNDEBUG" \
  -DHL_HOST_BAKER="$root/build/release/bin/hl-baker" -DHL_HOST_PACKER="$root/build/release/bin/hl-pack" \
  -DHL_BUILD_BENCH=OFF >/dev/null
cmake --build build/arm64 -j "$jobs"
file build/arm64/bin/hazard-lane | grep -q "ARM aarch64" || { echo "arm64: the game is not an arm64 program" >&2; exit 1; }

echo "arm64: tests under qemu-aarch64 (no display)"
env -u DISPLAY -u WAYLAND_DISPLAY ctest --test-dir build/arm64 -j "$jobs" --output-on-failure

echo "arm64: the validator's seconds per road, arm64 against this machine"
validate() { env -u DISPLAY -u WAYLAND_DISPLAY "$@" --validate-levels; }
validate build/release/bin/hazard-lane > build/arm64/validate-host.txt
validate qemu-aarch64 -L /usr/aarch64-linux-gnu build/arm64/bin/hazard-lane > build/arm64/validate-arm64.txt
if ! diff build/arm64/validate-host.txt build/arm64/validate-arm64.txt; then
  echo "arm64: the validator's rows differ from this machine's" >&2
  exit 1
fi
echo "arm64: $(grep -c . build/arm64/validate-arm64.txt) validator lines identical to this machine's"
echo "arm64: done in $(( $(date +%s) - started )) s"
