#!/usr/bin/env bash
# Builds the fuzz targets into build-fuzz/ (clang, libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer), replays the kept seeds with CTest, then runs
# every target for SECONDS each (default 60), one after another, nice'd and on
# one core. Prints per target the executions, the coverage and any finding.
#
#   scripts/fuzz.sh [SECONDS]      SECONDS 0 only builds and replays the seeds
#
# What a run finds is kept in build-fuzz/runs/<target>/: corpus/ (grows from
# run to run), findings/ (crash-, leak-, timeout- inputs), fuzz.log. A finding
# is reproduced with build-fuzz/fuzz/<target> <input>; once mended, its input
# goes into fuzz/corpus/<target>/ as regression-<what>.
set -euo pipefail
cd "$(dirname "$0")/.."
here=$(pwd)
seconds=${1:-60}
case "$seconds" in
  '' | *[!0-9]*) echo "usage: scripts/fuzz.sh [SECONDS]" >&2; exit 2 ;;
esac

scripts/install-packages.sh "The fuzz build" cmake ninja-build clang libclang-rt-14-dev python3 qt6-base-dev qt6-serialport-dev libgl-dev libgtest-dev nlohmann-json3-dev

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build-fuzz -G Ninja -DSKYVANE_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
cmake --build build-fuzz -j 2
(cd build-fuzz && ctest --output-on-failure)
[ "$seconds" -gt 0 ] || exit 0

# The captures beside the repository, when there, seed the runs too; what is
# derived from them stays in the build folder.
captures="$here/../shared/captures"
derived="$here/build-fuzz/seeds-from-captures"
if [ -d "$captures" ]; then
  rm -rf "$derived"
  python3 fuzz/seeds.py --captures "$captures" "$derived"
fi

# A timeout is a hang only when the input again takes over a second on its
# own: on a machine shared with others, a nice'd run can be starved that long.
# Such an input is set aside under findings/starved/ and the run goes on.
isHang() {
  local target=$1 input=$2 try
  for try in 1 2 3; do
    "$here/build-fuzz/fuzz/$target" -timeout=1 -runs=1 "$input" >/dev/null 2>&1 && return 1
  done
  return 0
}

found=0
summary=()
for seeds in fuzz/corpus/*/; do
  target=$(basename "$seeds")
  run="$here/build-fuzz/runs/$target"
  mkdir -p "$run/corpus" "$run/findings/starved"
  corpora=("$run/corpus" "$here/$seeds")
  [ -d "$derived/$target" ] && corpora+=("$derived/$target")
  echo "== $target: ${seconds} s"
  : > "$run/fuzz.log"
  executions=0
  coverage="cov: ? ft: ?"
  findings=()
  left=$seconds
  while [ "$left" -gt 0 ] && [ ${#findings[@]} -eq 0 ]; do
    began=$(date +%s)
    touch "$run/.start"
    rm -f "$run/fuzz-0.log"
    (cd "$run" && nice -n 10 "$here/build-fuzz/fuzz/$target" -jobs=1 -workers=1 \
      -max_total_time="$left" -max_len=2048 -timeout=1 -print_final_stats=1 \
      -artifact_prefix="$run/findings/" "${corpora[@]}" >/dev/null 2>&1) || true
    log="$run/fuzz-0.log"
    cat "$log" >> "$run/fuzz.log"
    count=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
    executions=$((executions + count))
    coverage=$(grep -E '^#[0-9]+' "$log" | tail -n 1 | grep -oE 'cov: [0-9]+ ft: [0-9]+' || echo "$coverage")
    for input in $(find "$run/findings" -maxdepth 1 -type f -newer "$run/.start" | sort); do
      if [[ $(basename "$input") == timeout-* ]] && ! isHang "$target" "$input"; then
        mv "$input" "$run/findings/starved/"
        echo "   (a timeout under load, not a hang on its own: $(basename "$input"))"
      else
        findings+=("$input")
      fi
    done
    if [ ${#findings[@]} -gt 0 ]; then
      grep -hE '^(==[0-9]+== ?ERROR|SUMMARY|property broken|.*runtime error)' "$log" | sort -u || true
    fi
    left=$((left - ($(date +%s) - began)))
  done
  line="$target: $executions executions, $coverage"
  if [ ${#findings[@]} -gt 0 ]; then
    found=1
    line="$line, FINDING: ${findings[*]}"
  fi
  echo "$line"
  summary+=("$line")
done

echo "== summary (${seconds} s per target)"
printf '%s\n' "${summary[@]}"
exit "$found"
