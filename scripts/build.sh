#!/usr/bin/env bash
# Configures and builds into build/ (or $KORVELIN_BUILD_DIR): everything, or only the
# targets named as arguments. Extra CMake options come from $KORVELIN_CMAKE_ARGS;
# KORVELIN_DEBIAN_FLAGS=1 compiles and links with Debian's hardening flags, as the
# package is (scripts/debian-flags.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KORVELIN_BUILD_DIR:-$root/build}
debian_cmake_flags=()
if [ "${KORVELIN_DEBIAN_FLAGS:-0}" = 1 ]; then
  # shellcheck source=debian-flags.sh
  . "$root/scripts/debian-flags.sh"
fi
# shellcheck disable=SC2086
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  ${debian_cmake_flags[@]+"${debian_cmake_flags[@]}"} ${KORVELIN_CMAKE_ARGS:-} >/dev/null
if [ $# -gt 0 ]; then
  cmake --build "$build" -j "$(nproc)" --target "$@"
else
  cmake --build "$build" -j "$(nproc)"
fi
