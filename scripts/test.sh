#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test headless. In CI (CI=true) warnings
# are errors and a second build with AddressSanitizer and UndefinedBehaviorSanitizer
# (build-asan/) runs every test again, then every fuzz target runs briefly
# (scripts/fuzz.sh); KORVELIN_SANITIZE=1 asks for the sanitizer build elsewhere, and
# KORVELIN_FUZZ_SECONDS=N for both with N seconds per fuzz target.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
build=${KORVELIN_BUILD_DIR:-$root/build}
export QT_QPA_PLATFORM=offscreen

strict=OFF
sanitize=${KORVELIN_SANITIZE:-0}
if [ "${CI:-}" = true ]; then
  strict=ON
  sanitize=1
fi
[ -n "${KORVELIN_FUZZ_SECONDS:-}" ] && sanitize=1

# Tests and benchmarks on, also in a build directory that scripts/run.sh configured
# without; compiled with the package's hardening flags, so that the tests check what is
# shipped and the package's objects come from ccache.
KORVELIN_BUILD_DIR=$build KORVELIN_DEBIAN_FLAGS=1 \
  KORVELIN_CMAKE_ARGS="-DKORVELIN_WARNINGS_AS_ERRORS=$strict -DKORVELIN_BUILD_TESTS=ON -DKORVELIN_BUILD_BENCHMARKS=ON" \
  "$root/scripts/build.sh"

if [ "$sanitize" = 1 ]; then
  asan=${KORVELIN_ASAN_BUILD_DIR:-$root/build-asan}
  echo "== the tests with AddressSanitizer and UndefinedBehaviorSanitizer ($asan)"
  KORVELIN_BUILD_DIR=$asan KORVELIN_CMAKE_ARGS="-DKORVELIN_SANITIZE=ON -DKORVELIN_BUILD_BENCHMARKS=OFF" \
    "$root/scripts/build.sh"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    LSAN_OPTIONS=suppressions=$root/tests/sanitizer/lsan.supp:print_suppressions=0 \
    ctest --test-dir "$asan" --output-on-failure -j "$(nproc)"
  # A short run of every fuzz target (30 s each; KORVELIN_FUZZ_SECONDS sets it): a finding
  # fails the run.
  if [ "${CI:-}" = true ] || [ -n "${KORVELIN_FUZZ_SECONDS:-}" ]; then
    echo "== fuzzing (scripts/fuzz.sh)"
    "$root/scripts/fuzz.sh" "${KORVELIN_FUZZ_SECONDS:-30}"
  fi
  echo "== the tests of the normal build"
fi

ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
