#!/usr/bin/env bash
# What the sky plot, signal levels and position scatter cost while open: an
# hour of the virtual receiver's time with the three views open (their
# history and scatter full), then REPEATS refreshes and paintings of all
# three, as the polling tick does once a second. Prints the instructions of
# one such second, counted by callgrind (steady on a busy machine), and what
# share of one core that is at about 2e9 instructions a second.
#
#   scripts/bench-views.sh [REPEATS]      (default 20)
# Needs valgrind.
set -euo pipefail
cd "$(dirname "$0")/.."
repeats=${1:-20}
cmake --build build --target bench_views >/dev/null
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --toggle-collect='paintViews(int)' \
  --callgrind-out-file="$out/callgrind.out" build/tests/app/bench_views "$repeats" 2>/dev/null | grep -v '^$' || true
total=$(callgrind_annotate "$out/callgrind.out" 2>/dev/null | awk '/PROGRAM TOTALS/ {gsub(",", "", $1); print $1; exit}')
awk -v t="$total" -v r="$repeats" 'BEGIN {
  printf "one second of the three open views: %.1f million instructions (%.2f %% of one core at 2e9 a second)\n",
         t / r / 1e6, 100 * t / r / 2e9 }'
