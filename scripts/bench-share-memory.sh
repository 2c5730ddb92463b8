#!/usr/bin/env bash
# The program's resident memory (VmRSS) while CLIENTS share clients
# (default 1000) connect and never read, for SECONDS (default 60): before
# they come, the most while they are there, and 10 s after they have gone.
# The receiver is a feed on loopback (scripts/share-feed.py, tcp://) of the
# real captures over and over at FEED bytes a second (default 200000), so
# that clients that never read fall behind in seconds, not hours; the
# program's log says how many were taken, refused and dropped. The goal:
# memory flat, whatever the number of clients.
#
#   scripts/bench-share-memory.sh [CLIENTS] [SECONDS]
# SKYVANE32=PATH measures another build of the program (an older one, say);
# SKYVANE_FEED_RATE=BYTES changes the feed's rate.
set -euo pipefail
cd "$(dirname "$0")/.."
# A settings place of its own, as scripts/measure-run.sh keeps.
export XDG_CONFIG_HOME="$PWD/build/script-settings/$(basename "$0" .sh)"
rm -rf "$XDG_CONFIG_HOME"
mkdir -p "$XDG_CONFIG_HOME"
clients=${1:-1000}
seconds=${2:-60}
rate=${SKYVANE_FEED_RATE:-200000}
captures=${SKYVANE_CAPTURES_DIR:-../shared/captures}
program=${SKYVANE32:-build/app/skyvane32}
sharePort=${SKYVANE_SHARE_PORT:-5017}
feedPort=$((sharePort + 1))

if [ "${3:-}" != --inside ]; then
  [ -n "${SKYVANE32:-}" ] || cmake --build build --target skyvane32 >/dev/null
  exec xvfb-run -a -s "-screen 0 1600x1000x24" "$0" "$clients" "$seconds" --inside
fi

# Every client is a descriptor on both sides.
ulimit -n $((clients + 1024))
work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"' EXIT

if ls "$captures"/*.rnb >/dev/null 2>&1; then
  cat "$captures"/*.rnb >"$work/feed.rnb"
else
  cp tests/reports/captures/virtual-receiver.rnb "$work/feed.rnb"
fi
python3 scripts/share-feed.py "$feedPort" "$work/feed.rnb" "$rate" >"$work/feed.txt" &
pids+=($!)
until grep -q listening "$work/feed.txt"; do sleep 0.1; done
log=build/artifacts/bench-share-memory.log
mkdir -p build/artifacts
nice "$program" --share "$sharePort" "tcp://127.0.0.1:$feedPort" 2>"$log" &
pid=$!
pids+=("$pid")

rss() { awk '$1 == "VmRSS:" {print $2}' "/proc/$pid/status"; }
# Start-up, and the first reports through.
sleep 10
before=$(rss)
python3 scripts/share-stalled-clients.py "$sharePort" "$clients" "$seconds" >"$work/clients.txt" &
stalled=$!
most=$before
while kill -0 "$stalled" 2>/dev/null; do
  now=$(rss)
  [ "$now" -gt "$most" ] && most=$now
  sleep 1
done
wait "$stalled"
sleep 10
after=$(rss)

cat "$work/clients.txt"
echo "the program's log: $(grep -c ' connected$' "$log" || true) clients taken, $(grep -c ' refused: ' "$log" || true) refused, $(grep -c ' dropped: ' "$log" || true) dropped, $(grep -c ' left$' "$log" || true) left"
grep -m 3 ' dropped: ' "$log" | sed 's/^/  e.g. /' || true
awk -v b="$before" -v m="$most" -v a="$after" -v n="$clients" -v s="$seconds" 'BEGIN {
  printf "VmRSS: %.1f MiB before, at most %.1f MiB with %d clients that never read over %d s, %.1f MiB 10 s after they went\n",
    b / 1024, m / 1024, n, s, a / 1024 }'
