#!/usr/bin/env bash
# Replay of large record files: the time from exec to a viewable main window,
# and the program's resident memory (VmRSS, sampled, and the kernel's peak
# VmHWM) over SECONDS of replay at --speed 0. Three files, made in a temporary
# folder and removed afterwards:
#   - the real captures once (tens of KB), for comparison;
#   - 1 GB sparse: the real captures, then a hole up to 1 GB. Read back, a
#     hole is zeros: bytes outside any frame, as line noise would be.
#   - about 100 MB of real frames: the captures over and over.
# The goal is a window at once and under 60 MB resident whatever the size.
# Needs xvfb-run (or a display) and xwininfo (x11-utils).
#   scripts/bench-replay-memory.sh [SECONDS]    (default 10)
# SKYVANE32=PATH measures another build of the program (an older one, say).
set -euo pipefail
cd "$(dirname "$0")/.."
# A settings place of its own, empty at the start: what the user's program
# remembers (open views, window places) must not change the run, nor the run
# what the user's program remembers.
export XDG_CONFIG_HOME="$PWD/build/script-settings/$(basename "$0" .sh)"
rm -rf "$XDG_CONFIG_HOME"
mkdir -p "$XDG_CONFIG_HOME"
seconds=${1:-10}
captures=${SKYVANE_CAPTURES_DIR:-/work/shared/captures}
program=${SKYVANE32:-build/app/skyvane32}

if [ "${2:-}" != --inside ]; then
  command -v xwininfo >/dev/null || { echo "needs xwininfo (apt-get install x11-utils)" >&2; exit 1; }
  ls "$captures"/*.rnb >/dev/null 2>&1 || { echo "no captures in $captures (set SKYVANE_CAPTURES_DIR)" >&2; exit 1; }
  [ -n "${SKYVANE32:-}" ] || cmake --build build --target skyvane32 >/dev/null
  if [ -n "${DISPLAY:-}" ]; then
    exec "$0" "$seconds" --inside
  fi
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$seconds" --inside
fi

work=$(mktemp -d)
pid=
trap 'if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi; rm -rf "$work"' EXIT

sparse=$work/sparse-1g.rnb
cat "$captures"/*.rnb >"$sparse"
truncate -s 1G "$sparse"

small=$work/captures.rnb
cat "$captures"/*.rnb >"$small"

frames=$work/frames-100m.rnb
once=$(stat -c %s "$small")
for _ in $(seq $(( 100000000 / once ))); do cat "$small"; done >"$frames"

kib() { awk -v k="$1" '$1 == k ":" {print $2}' "/proc/$2/status"; }

for file in "$small" "$sparse" "$frames"; do
  size=$(stat -c %s "$file")
  used=$(du -k "$file" | cut -f1)
  start=$(date +%s%N)
  nice "$program" --replay "$file" --speed 0 >/dev/null 2>&1 &
  pid=$!
  until xwininfo -name Skyvane32 2>/dev/null | grep -q IsViewable; do
    kill -0 "$pid" 2>/dev/null || { echo "skyvane32 ended before its window came up" >&2; exit 1; }
    sleep 0.005
  done
  up=$(( ($(date +%s%N) - start) / 1000000 ))
  peak=0
  samples=()
  for _ in $(seq $(( seconds * 2 ))); do
    sleep 0.5
    rss=$(kib VmRSS "$pid")
    samples+=("$rss")
    [ "$rss" -gt "$peak" ] && peak=$rss
  done
  hwm=$(kib VmHWM "$pid")
  kill "$pid"; wait "$pid" 2>/dev/null || true
  pid=
  printf '%s: %d bytes (%d KiB on disk)\n' "$(basename "$file")" "$size" "$used"
  printf '  window viewable after %d ms\n' "$up"
  awk -v s="$seconds" -v first="${samples[0]}" -v last="${samples[-1]}" -v peak="$peak" -v hwm="$hwm" 'BEGIN {
    printf "  over %d s of replay at --speed 0: VmRSS first %.1f MiB, last %.1f MiB, most %.1f MiB; VmHWM %.1f MiB\n",
      s, first / 1024, last / 1024, peak / 1024, hwm / 1024 }'
done
