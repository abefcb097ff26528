#!/usr/bin/env bash
# Checks a built korvelin .deb: lintian reports no error and no hardening tag of any
# level (every tag it finds is shown),
# the menu entry and the AppStream metainfo validate, and the package unpacked into a
# scratch root (dpkg -x) works from there, finding its data relative to the installed
# programs: korvelin --help, korvelin-cli --help, an import and a prepare from the
# installed data. No installed file names the source or build tree.
#
# Usage: scripts/check-package.sh korvelin_VERSION_ARCH.deb
set -euo pipefail
if [ $# -ne 1 ]; then
  echo "usage: $0 DEB" >&2
  exit 2
fi
deb=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
root=$(cd "$(dirname "$0")/.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "check-package: $*" >&2
  exit 1
}

echo "== lintian"
lintian --fail-on error --display-info "$deb" | tee "$scratch/lintian.txt" || fail "lintian found errors"
if grep -E '^[A-Z]: [^ ]+: hardening-' "$scratch/lintian.txt"; then
  fail "lintian found the programs built without part of Debian's hardening"
fi

echo "== the package unpacked into a scratch root"
dpkg-deb --field "$deb" Depends
dpkg -x "$deb" "$scratch/root"
usr=$scratch/root/usr
desktop-file-validate "$usr"/share/applications/*.desktop || fail "desktop-file-validate"
appstreamcli validate --no-net "$usr"/share/metainfo/*.metainfo.xml || fail "appstreamcli validate"
"$usr/bin/korvelin" --help | grep -q "^Usage: korvelin" || fail "korvelin --help"
"$usr/bin/korvelin-cli" --help | grep -q "^  prepare " || fail "korvelin-cli --help"
zcat "$usr/share/man/man1/korvelin-cli.1.gz" | grep -q "prepare" || fail "the manual page korvelin-cli(1)"
zcat "$usr/share/man/man1/korvelin.1.gz" | grep -q "KORVELIN_DATA_DIR" || fail "the manual page korvelin(1)"
(cd "$scratch" && "$usr/bin/korvelin-cli" import ourairports --regions US,CA --out imported) >"$scratch/import.txt" ||
  fail "the import from the installed data: $(cat "$scratch/import.txt")"
grep -qx "Records written: 7679" "$scratch/import.txt" || fail "the import wrote: $(head -2 "$scratch/import.txt")"
"$usr/bin/korvelin-cli" prepare --home "$scratch/data" >"$scratch/prepare.txt" || fail "prepare"
for name in A.IDX Z.IDX Aircraft.dat KORVELIN.BMP; do
  [ -s "$scratch/data/$name" ] || fail "prepare made no $name"
done
cmp -s "$scratch/data/A.IDX" "$scratch/imported/A.IDX" || fail "prepare and import differ"
if grep -rlF "$root" "$usr" >"$scratch/paths.txt"; then
  fail "installed files name $root: $(cat "$scratch/paths.txt")"
fi
echo "== package check: passed"
