#!/usr/bin/env bash
# The pictures in docs/screenshots: the program on its virtual receiver under
# a virtual display, after a quarter of an hour of the receiver's time (run in
# virtual time, so it takes seconds), every view, dialog and menu opened and
# grabbed, and a replay of a few minutes recorded. The README and the guides
# in docs/ show them; run this after changing a window or a menu.
#
#   scripts/screenshots.sh [FOLDER]     (default docs/screenshots)
# build/tests/app/make_screenshots FOLDER MINUTES SMALLEST also grabs the
# windows that can be resized at their smallest size into SMALLEST.
# Needs xvfb-run (Debian: xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
# A settings place of its own, empty at the start: what the user's program
# remembers (open views, window places) must not change the run, nor the run
# what the user's program remembers.
export XDG_CONFIG_HOME="$PWD/build/script-settings/$(basename "$0" .sh)"
rm -rf "$XDG_CONFIG_HOME"
mkdir -p "$XDG_CONFIG_HOME"
folder=${1:-docs/screenshots}
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build build --target make_screenshots >/dev/null
mkdir -p "$folder"
# The fonts are what Debian's fonts-dejavu gives; the window style Fusion, so
# the pictures do not depend on the desktop they were made on.
exec xvfb-run -a -s "-screen 0 1600x1200x24" build/tests/app/make_screenshots -style fusion "$folder" 15
