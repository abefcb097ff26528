#!/usr/bin/env bash
# Installs what Korvelin needs on Debian 12 (as root), by what is to be done:
#   run      building and starting the program (scripts/run.sh): the compiler, CMake,
#            Ninja, ccache, Qt 6, cairo, pango, expat, and a virtual display (xvfb-run)
#            for machines without a desktop;
#   (none)   that and what testing needs (scripts/test.sh): GoogleTest, Google Benchmark,
#            pdftotext, xmllint, clang for the fuzz targets, help2man for the manual pages;
#   package  that and what building and checking the .deb needs (scripts/package.sh).
set -euo pipefail
run=(build-essential cmake ninja-build pkg-config ccache
     qt6-base-dev qt6-qpa-plugins libgl-dev
     libcairo2-dev libpango1.0-dev fonts-dejavu-core  # PDF and PNG output (ui/cairo)
     libexpat1-dev  # XML of the route files
     xvfb xauth)
tests=(help2man
       poppler-utils  # pdftotext in the navigation log's tests
       libgtest-dev libgmock-dev googletest libbenchmark-dev
       libxml2-utils  # the GPX schema test
       clang libclang-rt-14-dev)  # the fuzz targets (scripts/fuzz.sh)
case "${1:-}" in
  run) packages=("${run[@]}") ;;
  package) packages=("${run[@]}" "${tests[@]}" dpkg-dev file lintian desktop-file-utils appstream) ;;
  "") packages=("${run[@]}" "${tests[@]}") ;;
  *) echo "usage: $0 [run|package]" >&2; exit 2 ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
