#!/usr/bin/env bash
# Installs what building Skyvane32 needs on Debian 12 (as root), or says what
# to install; then configures and builds into build/: the given targets, or
# everything.
#   scripts/setup.sh [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-packages.sh "Skyvane32" cmake ninja-build g++ qt6-base-dev qt6-serialport-dev libgl-dev libgtest-dev nlohmann-json3-dev help2man xvfb xauth

# A compiler cache, where one is installed, makes rebuilds of other checkouts cheap.
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
cmake --build build ${1:+--target "$@"}
