#!/usr/bin/env bash
# Installs what is needed, builds, and runs the program's self-check.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
build=${KORVELIN_BUILD_DIR:-$root/build}
echo "Korvelin: the storage and geometry layers are built; running their tests as a self-check."
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure
