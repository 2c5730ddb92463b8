#!/usr/bin/env bash
# Renders the program's icon (packaging/icons/skyvane32.svg) at the sizes the
# desktop's icon themes take. Run it after changing the drawing; the PNGs are
# kept in the tree so that a build needs no SVG renderer.
set -euo pipefail
cd "$(dirname "$0")/../packaging/icons"
../../scripts/install-packages.sh "Rendering the icon" librsvg2-bin
for size in 16 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" skyvane32.svg -o "skyvane32-$size.png"
done
