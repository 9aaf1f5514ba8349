#!/usr/bin/env bash
# Installs the Debian packages edgeball needs (only those missing), then configures
# and builds the given CMake preset. Used by ./play and ./test; `setup.sh --install-only`
# only installs.
set -euo pipefail
preset="${1:?preset or --install-only}"
cd "$(dirname "$0")/.."

packages=(build-essential cmake pkg-config ninja-build desktop-file-utils
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libsqlite3-dev libcurl4-openssl-dev libfontconfig-dev libspdlog-dev
  libcli11-dev nlohmann-json3-dev googletest libgtest-dev libbenchmark-dev
  fonts-noto-core fonts-noto-cjk librsvg2-bin
  clang libclang-rt-14-dev)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi

[ "$preset" != --install-only ] || exit 0
cmake --preset "$preset" -G Ninja >/dev/null
cmake --build --preset "$preset" -j "${JOBS:-$(nproc)}"
