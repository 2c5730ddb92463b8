#!/usr/bin/env bash
# Start-up time: from exec to the main window being viewable on an X display,
# on the built-in virtual receiver. Needs xwininfo (x11-utils); run it on a
# desktop or as: xvfb-run -a scripts/bench-startup.sh [runs]
# SKYVANE32=PATH times another build of the program (an older one, say).
# A run that has no window after STARTUP_LIMIT seconds (default 10) ends the
# script with an error, as does a program that ends before its window shows.
set -euo pipefail
cd "$(dirname "$0")/.."
# A settings place of its own, empty at the start: what the user's program
# remembers (open views, window places) must not change the run, nor the run
# what the user's program remembers.
export XDG_CONFIG_HOME="$PWD/build/script-settings/$(basename "$0" .sh)"
rm -rf "$XDG_CONFIG_HOME"
mkdir -p "$XDG_CONFIG_HOME"
runs=${1:-10}
program=${SKYVANE32:-build/app/skyvane32}
limit=${STARTUP_LIMIT:-10}
command -v xwininfo >/dev/null || { echo "needs xwininfo (apt-get install x11-utils)" >&2; exit 1; }
xwininfo -root >/dev/null 2>&1 || { echo "no X display: run on a desktop or as xvfb-run -a $0" >&2; exit 1; }
[ -x "$program" ] || { echo "no program at $program" >&2; exit 1; }
# The window's class is the program's file name.
class=$(basename "$program")
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
times=()
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  deadline=$((start + limit * 1000000000))
  "$program" SIM >/dev/null 2>"$errors" &
  pid=$!
  # Qt makes a 1x1 helper window of the same name: look for the framed one.
  until id=$(xwininfo -root -tree 2>/dev/null | awk -v class="$class" '
              index($0, "\"Skyvane32\": (\"" class "\"") {print $1; exit}') &&
        [ -n "$id" ] && xwininfo -id "$id" 2>/dev/null | grep -q IsViewable; do
    if ! kill -0 "$pid" 2>/dev/null; then
      status=0
      wait "$pid" 2>/dev/null || status=$?
      echo "$program ended (exit status $status) before its main window showed:" >&2
      tail -n 5 "$errors" >&2
      exit 1
    fi
    if [ "$(date +%s%N)" -gt "$deadline" ]; then
      kill "$pid"; wait "$pid" 2>/dev/null || true
      echo "$program showed no main window within $limit s" >&2
      exit 1
    fi
    sleep 0.005
  done
  end=$(date +%s%N)
  times+=($(( (end - start) / 1000000 )))
  kill "$pid"; wait "$pid" 2>/dev/null || true
done
printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {printf "start-up to viewable window, %d runs: min %d ms, median %d ms, max %d ms\n", NR, a[1], a[int((NR+1)/2)], a[NR]}'
