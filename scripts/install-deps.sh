#!/usr/bin/env bash
# Installs what building, running and testing Korvelin needs on Debian 12 (as root);
# with the argument "package" also what building and checking the .deb needs
# (scripts/package.sh).
set -euo pipefail
packages=(build-essential cmake ninja-build pkg-config help2man
          qt6-base-dev qt6-qpa-plugins libgl-dev
          libcairo2-dev libpango1.0-dev fonts-dejavu-core  # PDF and PNG output (ui/cairo)
          poppler-utils  # pdftotext in the navigation log's tests
          libgtest-dev libgmock-dev googletest libbenchmark-dev
          libexpat1-dev libxml2-utils  # XML of the route files; the GPX schema test
          xvfb xauth
          clang libclang-rt-14-dev)  # the fuzz targets (scripts/fuzz.sh)
if [ "${1:-}" = package ]; then
  packages+=(dpkg-dev file lintian desktop-file-utils appstream)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
