#!/usr/bin/env bash
# Builds the Debian package of Korvelin with CPack and checks it: the programs built as
# in build/ (RelWithDebInfo, so ccache serves what build/ compiled; stripped in the
# package) for /usr, compiled and linked with Debian's full hardening flags (the tests'
# build uses the same ones: scripts/debian-flags.sh), in build-package/ (or
# $KORVELIN_PACKAGE_BUILD_DIR) without tests and benchmarks; the .deb lands in
# build-package/package/ and is then checked by scripts/check-package.sh (lintian, the
# menu entry, the metainfo, and the programs run from a scratch root).
# Install it with: apt install ./build-package/package/korvelin_*.deb
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" package
build=${KORVELIN_PACKAGE_BUILD_DIR:-$root/build-package}
# shellcheck source=debian-flags.sh
. "$root/scripts/debian-flags.sh"
# shellcheck disable=SC2086
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
  -DKORVELIN_BUILD_TESTS=OFF -DKORVELIN_BUILD_BENCHMARKS=OFF \
  "${debian_cmake_flags[@]}" ${KORVELIN_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j "$(nproc)"
rm -f "$build"/package/korvelin_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/package/korvelin_*.deb)
"$root/scripts/check-package.sh" "$deb"
echo "== package: $deb"
