#!/usr/bin/env bash
# Builds the Debian package of Skyvane32, build/packages/skyvane32_*.deb:
# the program, skyvane32-sim and skyvane32-decode with their desktop entry,
# icons, metainfo, record file type and manual pages. It builds in build/,
# the folder ./test.sh uses, installing what it needs first (as root), so it
# works from a fresh clone and costs little after the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-packages.sh "Packaging Skyvane32" dpkg-dev file
scripts/setup.sh
rm -rf build/packages
(cd build && cpack -G DEB >/dev/null)
ls build/packages/skyvane32_*.deb
