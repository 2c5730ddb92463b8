#!/usr/bin/env bash
# The program on its built-in virtual receiver at 38400 baud for MINUTES of
# real time (default 10) under a virtual display: its share of one core and
# its resident memory at the start, every minute and at the end. The goal is
# under 1 % of one core and under 60 MB, flat.
#
# 38400 baud is set as a user would: Configure > Serial Ports..., the port-1
# baud rate set to its last entry (38400) and "Set Port 1", which switches
# the virtual receiver's port 1 and the program's port together. The screen
# is kept in build/artifacts/measure-run-38400.png to show the status bar.
# With --views the sky plot, signal levels and position scatter are opened
# from the Window menu too, and stay open, drawing, for the whole run.
# Needs xvfb-run, xdotool and, for the picture, ImageMagick's import.
#
#   scripts/measure-run.sh [MINUTES] [--views]
set -euo pipefail
cd "$(dirname "$0")/.."
# A settings place of its own, empty at the start: what the user's program
# remembers (open views, window places) must not change the run, nor the run
# what the user's program remembers.
export XDG_CONFIG_HOME="$PWD/build/script-settings/$(basename "$0" .sh)"
rm -rf "$XDG_CONFIG_HOME"
mkdir -p "$XDG_CONFIG_HOME"
minutes=10
views=no
inside=no
for argument in "$@"; do
  case $argument in
    --views) views=yes ;;
    --inside) inside=yes ;;
    *) minutes=$argument ;;
  esac
done

if [ $inside = no ]; then
  cmake --build build --target skyvane32 >/dev/null
  exec xvfb-run -a -s "-screen 0 1600x1000x24" "$0" "$@" --inside
fi

mkdir -p build/artifacts
nice build/app/skyvane32 SIM 2>/dev/null &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

# Start-up: the break sequence takes 2.8 s.
sleep 5
main=$(xdotool search --all --onlyvisible --pid "$pid" --name '^Skyvane32$' | head -1)
xdotool windowfocus --sync "$main"
xdotool key alt+c
sleep 0.5
xdotool key s
sleep 1.5
dialog=$(xdotool search --all --onlyvisible --pid "$pid" --name '^Serial Port Configuration$' | head -1)
xdotool windowfocus --sync "$dialog"
xdotool key End
sleep 0.3
xdotool key alt+s
sleep 1
xdotool key alt+c
sleep 2
if [ $views = yes ]; then
  # Window > Sky Plot, Signal Levels, Position Scatter: the second to
  # fourth items below the first (the separator is passed over).
  for downs in 2 3 4; do
    xdotool windowfocus --sync "$main"
    xdotool key alt+w
    sleep 0.5
    for ((k = 0; k < downs; k++)); do xdotool key Down; done
    xdotool key Return
    sleep 1
  done
  for name in 'Sky Plot' 'Signal Levels' 'Position Scatter'; do
    if ! xdotool search --all --onlyvisible --pid "$pid" --name "^$name\$" >/dev/null; then
      echo "measure-run: the $name window did not open" >&2
      exit 1
    fi
  done
fi
if command -v import >/dev/null; then
  import -window root "build/artifacts/measure-run-38400$([ $views = yes ] && echo -views).png"
fi

hz=$(getconf CLK_TCK)
cpuTicks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
residentKb() { awk '/^VmRSS:/ {print $2}' "/proc/$pid/status"; }
now() { date +%s.%N; }

t0=$(now); c0=$(cpuTicks); r0=$(residentKb)
echo "start: resident ${r0} kB"
tPrev=$t0; cPrev=$c0
for ((m = 1; m <= minutes; m++)); do
  sleep 60
  t=$(now); c=$(cpuTicks); r=$(residentKb)
  awk -v m="$m" -v dc=$((c - cPrev)) -v t="$t" -v tp="$tPrev" -v hz="$hz" -v r="$r" \
    'BEGIN { printf "minute %2d: %.2f %% of one core, resident %d kB\n", m, 100 * dc / hz / (t - tp), r }'
  tPrev=$t; cPrev=$c
done
t1=$(now); c1=$(cpuTicks); r1=$(residentKb)
awk -v dc=$((c1 - c0)) -v t="$t1" -v tp="$t0" -v hz="$hz" -v r0="$r0" -v r1="$r1" -v m="$minutes" \
  'BEGIN { printf "over %d minutes: %.2f %% of one core; resident %.1f MB at the start, %.1f MB at the end (%+d kB)\n",
                  m, 100 * dc / hz / (t - tp), r0 / 1024, r1 / 1024, r1 - r0 }'
