#!/usr/bin/env bash
# Almanac download speed: a whole download (35 blocks) from the virtual
# receiver over a line that keeps real time at 9600 baud, against the time its
# bytes need on the line. The goal is at most 1.05 times that; exits 1 above it.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
cmake --build build --target bench_almanac_download >/dev/null
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} build/tests/almanac/bench_almanac_download "$runs" 2>/dev/null
