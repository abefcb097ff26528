#!/usr/bin/env bash
# Installs what is needed, builds, prepares the user's data directory (once) and
# starts Korvelin there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
# Only what the program needs: the tests and benchmarks are built by scripts/test.sh.
"$root/scripts/build.sh" korvelin korvelin-cli sample_data
build=${KORVELIN_BUILD_DIR:-$root/build}
data=${KORVELIN_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/korvelin}
if [ -x "$root/scripts/prepare-user-data.sh" ]; then
  "$root/scripts/prepare-user-data.sh" "$data" "$build"
else
  mkdir -p "$data"
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "korvelin: no desktop display found; start it under a virtual one with:" >&2
  echo "  xvfb-run -a bash scripts/run.sh" >&2
  exit 1
fi
cd "$data"
exec "$build/bin/korvelin"
