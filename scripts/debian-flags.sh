#!/usr/bin/env bash
# Sourced by build.sh and package.sh: sets debian_cmake_flags to the CMake options that
# compile and link with Debian's full hardening (dpkg-buildflags with hardening=+all:
# _FORTIFY_SOURCE, stack protector, format checks, relro and now binding; PIE is the
# compiler's default). The flags are taken in the source root, so the package and the
# tests' build compile with the same command lines and share ccache's objects.
debian_flags() {
  (cd "$root" && DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1")
}
debian_cmake_flags=(
  "-DCMAKE_CXX_FLAGS=$(debian_flags CPPFLAGS) $(debian_flags CXXFLAGS)"
  "-DCMAKE_EXE_LINKER_FLAGS=$(debian_flags LDFLAGS)"
)
