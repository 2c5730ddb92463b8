#!/usr/bin/env bash
# Builds Skyvane32 and starts it on PORT, or on the built-in virtual receiver
# when no port is given.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# Before the build, which takes minutes on a fresh machine.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run.sh: there is no display to show the window on." >&2
  echo "Run it on a desktop, or in a virtual one: xvfb-run -a ./run.sh ${*:-}" >&2
  exit 1
fi
# Only the program: the tests are built by ./test.sh.
"$here/scripts/setup.sh" skyvane32
if [ $# -eq 0 ]; then
  set -- SIM
fi
exec "$here/build/app/skyvane32" "$@"
