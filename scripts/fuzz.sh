#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang (build-fuzz/, or
# $KORVELIN_FUZZ_BUILD_DIR) and runs each for some seconds: the first argument, else
# $KORVELIN_FUZZ_SECONDS, else 30. $KORVELIN_FUZZ_TARGETS (e.g. "csv import") runs only
# those. Each target starts from the seeds of tests/fuzz/corpus/<target>; the inputs it
# finds on the way are kept in build-fuzz/fuzz/work/<target> for the next run. A crash,
# a leak, undefined behaviour, a hang or running out of memory fails the run; the input
# that shows it is left in build-fuzz/fuzz/findings/ (run the target on it to see again).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-${KORVELIN_FUZZ_SECONDS:-30}}
build=${KORVELIN_FUZZ_BUILD_DIR:-$root/build-fuzz}
read -r -a targets <<< "${KORVELIN_FUZZ_TARGETS:-navaid_records conversions plan_files csv import exchange picture update saved_route airport_codes}"

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKORVELIN_FUZZ=ON -DKORVELIN_BUILD_GUI=OFF -DKORVELIN_BUILD_TESTS=OFF -DKORVELIN_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$root/tests/sanitizer/lsan.supp:print_suppressions=0
mkdir -p "$build/fuzz/findings"
failed=()
for target in "${targets[@]}"; do
  work=$build/fuzz/work/$target
  log=$build/fuzz/$target.log
  mkdir -p "$work"
  echo "== fuzz_$target for ${seconds}s"
  if "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=20 -print_final_stats=1 \
       -artifact_prefix="$build/fuzz/findings/$target-" "$work" "$root/tests/fuzz/corpus/$target" >"$log" 2>&1; then
    grep -E '^(Done|stat::number_of_executed_units|stat::new_units_added)' "$log" || true
  else
    failed+=("$target")
    grep -E -A40 '^==[0-9]+==ERROR|runtime error|^SUMMARY|Test unit written|ALARM|out-of-memory' "$log" | head -80 || true
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "== FUZZ FINDINGS in: ${failed[*]} (logs: $build/fuzz/<target>.log, inputs: $build/fuzz/findings/)"
  exit 1
fi
echo "== fuzzing: no finding"
