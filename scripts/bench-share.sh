#!/usr/bin/env bash
# The program on its built-in virtual receiver, sharing its stream with 32
# clients of which one never reads, for SECONDS of real time (default 120)
# under a virtual display: its share of one core over that time, and what
# the clients got (scripts/share-clients.py). The goal is under 2 % of one
# core.
#
#   scripts/bench-share.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
# A settings place of its own, as scripts/measure-run.sh keeps.
export XDG_CONFIG_HOME="$PWD/build/script-settings/$(basename "$0" .sh)"
rm -rf "$XDG_CONFIG_HOME"
mkdir -p "$XDG_CONFIG_HOME"
seconds=${1:-120}
port=${SKYVANE_SHARE_PORT:-5017}

if [ "${2:-}" != --inside ]; then
  cmake --build build --target skyvane32 >/dev/null
  exec xvfb-run -a -s "-screen 0 1600x1000x24" "$0" "$seconds" --inside
fi

log=build/artifacts/bench-share.log
mkdir -p build/artifacts
nice build/app/skyvane32 --share "$port" SIM 2>"$log" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

# Start-up: the break sequence takes 2.8 s.
sleep 5
python3 scripts/share-clients.py "$port" "$seconds" > build/artifacts/bench-share-clients.txt &
clients=$!
# Every client in, before the count starts.
sleep 3

hz=$(getconf CLK_TCK)
cpuTicks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
now() { date +%s.%N; }
t0=$(now); c0=$(cpuTicks)
sleep $((seconds - 5))
t1=$(now); c1=$(cpuTicks)
status=0
wait "$clients" || status=$?
cat build/artifacts/bench-share-clients.txt
awk -v dc=$((c1 - c0)) -v t="$t1" -v tp="$t0" -v hz="$hz" \
  'BEGIN { printf "with 32 share clients, one stalled: %.2f %% of one core over %.0f s\n", 100 * dc / hz / (t - tp), t - tp }'
echo "the program's log: $(grep -c connected "$log") clients connected, $(grep -c dropped "$log" || true) dropped"
exit $status
