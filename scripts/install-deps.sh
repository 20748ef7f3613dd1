#!/usr/bin/env bash
# Installs the Debian packages Hazard Lane needs to build, test and play.
# Idempotent and quiet: packages already present are not touched.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
  libgles-dev libegl-dev libgl1-mesa-dri libegl-mesa0
  libbullet-dev libglm-dev nlohmann-json3-dev libtinygltf-dev libstb-dev
  libcli11-dev libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev
  fonts-dejavu-core python3 python3-fonttools
)
if [[ "${1:-}" == "--test" ]]; then
  packages+=(xvfb xauth python3)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
((${#missing[@]} == 0)) && exit 0

if [[ $(id -u) -ne 0 ]]; then
  echo "install-deps: missing packages: ${missing[*]} (run as root or install them with apt-get)" >&2
  exit 1
fi
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
