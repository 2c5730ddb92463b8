#!/usr/bin/env bash
# What the sky plot, signal levels and position scatter cost while open: an
# hour of the virtual receiver's time with the three views open (their
# history and scatter full), then REPEATS refreshes and paintings of all
# three, as the polling tick does once a second. Prints the time one such
# second takes on this machine (and so the share of one core), then its
# instructions counted by callgrind, which a busy machine does not change.
# Offscreen: what the X server does with the pictures is not counted.
#
#   scripts/bench-views.sh [REPEATS]      (default 20; the timing runs 10 times as many)
# Needs valgrind.
set -euo pipefail
cd "$(dirname "$0")/.."
repeats=${1:-20}
cmake --build build --target bench_views >/dev/null
QT_QPA_PLATFORM=offscreen build/tests/app/bench_views $((repeats * 10)) 2>/dev/null | tail -1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --toggle-collect='paintViews(int)' \
  --callgrind-out-file="$out/callgrind.out" build/tests/app/bench_views "$repeats" >/dev/null 2>&1
total=$(callgrind_annotate "$out/callgrind.out" 2>/dev/null | awk '/PROGRAM TOTALS/ && !done {gsub(",", "", $1); print $1; done = 1}')
awk -v t="$total" -v r="$repeats" 'BEGIN { printf "one second of the three open views: %.1f million instructions\n", t / r / 1e6 }'
