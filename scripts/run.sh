#!/usr/bin/env bash
# Builds and starts Korvelin: checks for a display first, installs only what building and
# running need, builds only the program, korvelin-cli and the sample data (no tests,
# benchmarks or fuzz targets: scripts/test.sh builds those; ccache serves rebuilds),
# prepares the user's data directory (once) and starts Korvelin there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "korvelin: no desktop display found; start it under a virtual one with:" >&2
  echo "  bash scripts/install-deps.sh run && xvfb-run -a bash scripts/run.sh" >&2
  exit 1
fi
"$root/scripts/install-deps.sh" run
build=${KORVELIN_BUILD_DIR:-$root/build}
KORVELIN_BUILD_DIR=$build \
  KORVELIN_CMAKE_ARGS="-DKORVELIN_BUILD_TESTS=OFF -DKORVELIN_BUILD_BENCHMARKS=OFF -DKORVELIN_FUZZ=OFF ${KORVELIN_CMAKE_ARGS:-}" \
  "$root/scripts/build.sh" korvelin korvelin-cli sample_data
data=${KORVELIN_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/korvelin}
if [ -x "$root/scripts/prepare-user-data.sh" ]; then
  "$root/scripts/prepare-user-data.sh" "$data" "$build"
else
  mkdir -p "$data"
fi
cd "$data"
exec "$build/bin/korvelin"
