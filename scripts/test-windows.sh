#!/usr/bin/env bash
# The Qt-free core of Skyvane32 (the pure libraries, skyvane32-decode and
# their tests) built for Windows with MinGW-w64:
#  - 64-bit, into build-win64/: the tests run under Wine, and the decoder
#    under Wine must write every capture exactly as the Linux one does (text,
#    --json and --stats; from a file and from standard input);
#  - 32-bit, into build-win32/: compiled and linked only (this machine's
#    kernel runs no 32-bit programs).
# Neither build may warn. Installs what it needs on Debian 12 (as root), or
# says what to install. The captures are the project's own
# (SKYVANE_CAPTURES_DIR, as for the Linux build).
set -euo pipefail
cd "$(dirname "$0")/.."
here=$(pwd)

scripts/install-packages.sh "The Windows builds" cmake ninja-build g++ libgtest-dev googletest nlohmann-json3-dev \
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix wine64

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
captures=()
if [ -n "${SKYVANE_CAPTURES_DIR:-}" ]; then
  captures=(-DSKYVANE_CAPTURES_DIR="$SKYVANE_CAPTURES_DIR")
fi

# A private Wine, quiet, with no offer to install its .NET or browser parts;
# its server is stopped however the script ends.
export WINEPREFIX="$here/build-win64/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine=/usr/lib/wine/wine64
stop_wine() {
  if [ -d "$WINEPREFIX" ]; then
    /usr/lib/wine/wineserver64 -k 2>/dev/null || true
    /usr/lib/wine/wineserver64 -w 2>/dev/null || true
  fi
}
trap stop_wine EXIT

# Runs a build step with its output kept in LOG; fails on an error or a
# compiler's or linker's warning, showing them.
checked() {
  local log=$1
  shift
  if ! "$@" >"$log" 2>&1; then
    cat "$log" >&2
    echo "FAILED: $*" >&2
    exit 1
  fi
  if grep -qi "warning:" "$log"; then
    grep -i -B2 -A6 "warning:" "$log" >&2
    echo "Warnings in: $*" >&2
    exit 1
  fi
}

# GoogleTest from the sources Debian ships, then the core, for one Windows
# processor. Extra arguments go to the core's configuration.
build_core() {
  local arch=$1 dir=$2
  shift 2
  local toolchain="$here/cmake/mingw-w64-$arch.cmake"
  mkdir -p "$dir"
  if [ ! -f "$dir/googletest-install/lib/cmake/GTest/GTestConfig.cmake" ]; then
    cmake -S /usr/src/googletest -B "$dir/googletest" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DBUILD_GMOCK=OFF "${launcher[@]}" \
      -DCMAKE_INSTALL_PREFIX="$dir/googletest-install" >"$dir/googletest.log" 2>&1
    cmake --build "$dir/googletest" >>"$dir/googletest.log" 2>&1
    cmake --install "$dir/googletest" >>"$dir/googletest.log" 2>&1
  fi
  # The tests are listed when CTest runs them, not at the end of the build:
  # listing them means running them.
  checked "$dir/configure.log" cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DSKYVANE_CORE_ONLY=ON \
    -DGTest_DIR="$dir/googletest-install/lib/cmake/GTest" \
    -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST \
    "${launcher[@]}" "${captures[@]}" "$@"
  checked "$dir/build.log" cmake --build "$dir" --target skyvane_tests skyvane32-decode -j2
}

echo "32-bit Windows: building"
SECONDS=0
# Without precompiled headers and with each source compiled alone: the
# other builds have them, and they would hide a source's missing include.
build_core i686 build-win32 -DSKYVANE_PCH=OFF -DSKYVANE_UNITY=OFF
echo "32-bit Windows: built without warnings in ${SECONDS}s (not run: this kernel runs no 32-bit programs)"
SECONDS=0

echo "64-bit Windows: building"
build_core x86_64 build-win64 -DCMAKE_CROSSCOMPILING_EMULATOR="$wine"
echo "64-bit Windows: built without warnings in ${SECONDS}s"
SECONDS=0

# The decoder of this machine, for the comparison: the one of build/ (which
# ./test.sh made before this in CI), brought up to date, or where there is
# none a core build of its own.
if [ -f build/CMakeCache.txt ]; then
  linux=build
  checked build-win64/linux-decode.build.log cmake --build build --target skyvane32-decode
else
  linux=build-win64/linux-decode
  checked "$linux.configure.log" cmake -S . -B "$linux" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DSKYVANE_CORE_ONLY=ON "${launcher[@]}" "${captures[@]}"
  checked "$linux.build.log" cmake --build "$linux" --target skyvane32-decode
fi

# One Wine server for the whole run: started afresh for each program, it
# would boot the prefix's services for every test case (seconds each).
mkdir -p "$WINEPREFIX"
/usr/lib/wine/wineserver64 -p </dev/null >/dev/null 2>&1
"$wine" wineboot --init </dev/null >/dev/null 2>&1

echo "64-bit Windows: running the tests under Wine"
status=0
cd build-win64
# The tests that failed without a line of output: Wine never started the
# program (seen once in a few thousand starts). Those alone, and only if
# every failure is such, are run once more; a test that ran and failed is
# never run again.
unstarted() {
  awk '
    /^[0-9]+\/[0-9]+ Test: / { name = $0; sub(/^[0-9]+\/[0-9]+ Test: /, "", name) }
    /^Output:$/ { getline; out = ""; inside = 1; next }
    inside && /^<end of output>$/ { inside = 0; output[name] = out; next }
    inside { out = out $0 }
    /^Test Failed\.$/ { if (output[name] == "") print name }
  ' Testing/Temporary/LastTest.log
}
passed=0
if ctest -j2 --output-on-failure >ctest.log 2>&1; then
  passed=1
else
  failed=$(grep -c . Testing/Temporary/LastTestsFailed.log || true)
  silent=$(unstarted | grep -c . || true)
  if [ "$failed" -gt 0 ] && [ "$failed" = "$silent" ]; then
    echo "64-bit Windows: $silent test(s) that Wine did not start, run once more: $(unstarted | tr '\n' ' ')"
    ctest --rerun-failed --output-on-failure >>ctest.log 2>&1 && passed=1
  fi
fi
if [ "$passed" = 1 ]; then
  grep "tests passed" ctest.log
else
  status=1
  sed -n '/The following tests FAILED/,$p' ctest.log
  grep -B1 -A30 "\*\*\*Failed\|\*\*\*Exception\|\*\*\*Timeout" ctest.log | head -n 200 || true
  grep "tests passed" ctest.log || true
fi
cd "$here"
echo "64-bit Windows: tests run in ${SECONDS}s"

# The decoder under Wine against the Linux one, byte for byte: standard
# output, standard error and exit status, in each mode.
captureDir=$(sed -n 's/^SKYVANE_CAPTURES_DIR:PATH=//p' build-win64/CMakeCache.txt)
inputs=(tests/reports/captures/*.rnb)
for f in "$captureDir"/*.rnb; do
  [ -f "$f" ] && inputs+=("$f")
done
compare=build-win64/compare
rm -rf "$compare"
mkdir -p "$compare"
same=0
differ=0
run_both() {
  local name=$1
  shift
  local code=0
  "$linux/reports/skyvane32-decode" "$@" <"$input" >"$compare/$name.linux.out" 2>"$compare/$name.linux.err" || code=$?
  echo "$code" >"$compare/$name.linux.status"
  code=0
  "$wine" build-win64/reports/skyvane32-decode.exe "$@" <"$input" >"$compare/$name.wine.out" 2>"$compare/$name.wine.err" || code=$?
  echo "$code" >"$compare/$name.wine.status"
  local part ok=1
  for part in out err status; do
    if ! cmp -s "$compare/$name.linux.$part" "$compare/$name.wine.$part"; then
      ok=0
      echo "differs: skyvane32-decode $* ($part): diff $compare/$name.linux.$part $compare/$name.wine.$part"
    fi
  done
  if [ "$ok" -eq 1 ]; then
    same=$((same + 1))
  else
    differ=$((differ + 1))
  fi
}
for input in "${inputs[@]}"; do
  base=$(basename "$input" .rnb)
  run_both "$base.text" "$input"
  run_both "$base.json" --json "$input"
  run_both "$base.stats" --stats "$input"
  run_both "$base.stdin" --json -
done
echo "skyvane32-decode under Wine: $same runs write what Linux writes byte for byte, $differ differ" \
  "(${#inputs[@]} captures; text, --json, --stats, --json from standard input; output, errors, exit status)"
[ "$differ" -eq 0 ] || status=1
exit "$status"
