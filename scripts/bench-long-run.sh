#!/usr/bin/env bash
# Resident memory over an hour of virtual time: the program on the virtual
# receiver with its faults on and recording on, at the start, every ten
# minutes and at the end, and the longest tick in real time. The goal is
# memory that stays flat. The hour itself takes a few seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=${1:-60}
cmake --build build --target bench_long_run >/dev/null
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} build/tests/app/bench_long_run "$minutes" 2>/dev/null
