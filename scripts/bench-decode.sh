#!/usr/bin/env bash
# Instructions per input byte of skyvane32-decode, counted by callgrind on a
# 2 MiB stream made by repeating the real captures. Instruction counts hold
# on a busy machine where times do not.
#   scripts/bench-decode.sh [BUILD_DIR] [CAPTURES_DIR]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"
captures="${2:-$here/../shared/captures}"
decode="$build/reports/skyvane32-decode"
command -v valgrind >/dev/null || { echo "bench-decode: valgrind is needed" >&2; exit 1; }
[ -x "$decode" ] || { echo "bench-decode: build $decode first" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
stream="$work/stream.rnb"
: > "$stream"
while [ "$(stat -c %s "$stream")" -lt $((2 * 1024 * 1024)) ]; do
  cat "$captures"/*.rnb >> "$stream"
done
truncate -s $((2 * 1024 * 1024)) "$stream"
bytes=$(stat -c %s "$stream")

count() { # mode flags...
  valgrind --tool=callgrind --callgrind-out-file="$work/out" "$decode" "$@" "$stream" \
    > /dev/null 2> "$work/log"
  grep -E '^summary:' "$work/out" | awk '{print $2}'
}
empty=$(valgrind --tool=callgrind --callgrind-out-file="$work/e" "$decode" --stats /dev/null 2>/dev/null >/dev/null; grep -E '^summary:' "$work/e" | awk '{print $2}')
for mode in --stats --json text; do
  flags=()
  [ "$mode" != text ] && flags=("$mode")
  total=$(count "${flags[@]}")
  per=$(awk -v t="$total" -v e="$empty" -v b="$bytes" 'BEGIN { printf "%.1f", (t - e) / b }')
  printf '%-8s %12d instructions, %s per byte (start-up of %d left out)\n' "$mode" "$total" "$per" "$empty"
done
echo "stream: $bytes bytes from $(ls "$captures"/*.rnb | wc -l) captures"
