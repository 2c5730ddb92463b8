#!/usr/bin/env bash
# Builds Skyvane32 and runs every test.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# A real serial server the network devices are tested against: only the
# tests need it, so the program's own set-up leaves it out. Before the build,
# which looks for it.
"$here/scripts/install-packages.sh" "The tests" ser2net
"$here/scripts/setup.sh"
cd "$here/build"
ctest --output-on-failure -j2
