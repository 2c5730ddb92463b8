#!/usr/bin/env bash
# Start-up time: from exec to the main window being viewable on an X display,
# on the built-in virtual receiver. Needs xwininfo (x11-utils); run it on a
# desktop or as: xvfb-run -a scripts/bench-startup.sh [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
# A settings place of its own, empty at the start: what the user's program
# remembers (open views, window places) must not change the run, nor the run
# what the user's program remembers.
export XDG_CONFIG_HOME="$PWD/build/script-settings/$(basename "$0" .sh)"
rm -rf "$XDG_CONFIG_HOME"
mkdir -p "$XDG_CONFIG_HOME"
runs=${1:-10}
command -v xwininfo >/dev/null || { echo "needs xwininfo (apt-get install x11-utils)" >&2; exit 1; }
times=()
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  build/app/skyvane32 SIM >/dev/null 2>&1 &
  pid=$!
  # Qt makes a 1x1 helper window of the same name: look for the framed one.
  until id=$(xwininfo -root -tree 2>/dev/null | awk '/"Skyvane32": \("skyvane32"/ {print $1; exit}') &&
        [ -n "$id" ] && xwininfo -id "$id" 2>/dev/null | grep -q IsViewable; do sleep 0.005; done
  end=$(date +%s%N)
  times+=($(( (end - start) / 1000000 )))
  kill "$pid"; wait "$pid" 2>/dev/null || true
done
printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {printf "start-up to viewable window, %d runs: min %d ms, median %d ms, max %d ms\n", NR, a[1], a[int((NR+1)/2)], a[NR]}'
