#!/usr/bin/env bash
# Renews what the capture regression tests expect, after a deliberate change
# to the decoder or the virtual receiver: remakes the virtual receiver's
# record file and decodes every capture into tests/reports/expected/.
#   scripts/update-decode-expectations.sh [BUILD_DIR] [CAPTURES_DIR]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"
captures="${2:-$here/../shared/captures}"
cmake --build "$build" --target skyvane32-decode make-virtual-capture
tests="$here/tests/reports"
"$build/tests/reports/make-virtual-capture" "$tests/captures/virtual-receiver.rnb"
for input in "$tests/captures/virtual-receiver.rnb" "$captures"/*.rnb; do
  name="$(basename "$input" .rnb)"
  "$build/reports/skyvane32-decode" --json "$input" > "$tests/expected/$name.jsonl"
  echo "$name: $(wc -l < "$tests/expected/$name.jsonl") packets"
done
echo "Look at the changes with git diff before committing them."
