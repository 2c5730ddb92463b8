#!/usr/bin/env bash
# Builds Skyvane32 and runs every test.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# A real serial server the network devices are tested against, and the XML
# checker of the tracks for maps: only the tests need them, so the program's
# own set-up leaves them out. Before the build, which looks for the server.
"$here/scripts/install-packages.sh" "The tests" ser2net libxml2-utils
"$here/scripts/setup.sh"
cd "$here/build"
ctest --output-on-failure -j2
