#!/usr/bin/env bash
# Builds the test executables (only those) with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-sanitize/ and runs them with CTest.
# Any report of either fails its test, and so this script. Needs what
# scripts/setup.sh installs.
set -euo pipefail
cd "$(dirname "$0")/.."
here=$(pwd)

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# -O1 keeps the build and the run quick; -g1 is enough for file and line in
# the reports. Each source is compiled alone here, so an include a unity
# batch of the other builds hides still fails.
flags="-O1 -g1 -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=undefined"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Sanitize -DSKYVANE_UNITY=OFF \
  -DCMAKE_CXX_FLAGS_SANITIZE="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS_SANITIZE="-fsanitize=address,undefined" \
  "${launcher[@]}" >/dev/null

# Leaks inside system libraries are suppressed, each with its reason, in this
# one file; nothing of ours is.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$here/tests/leak-suppressions.txt:print_suppressions=0"

# Listing the tests runs each executable once, under the sanitizers too.
cmake --build build-sanitize --target skyvane_tests -j 2
cd build-sanitize
ctest --output-on-failure -j2
