#!/usr/bin/env bash
# Prepares the user's data directory once with `korvelin-cli prepare` (the code the
# program runs on its first start): a navaid database imported from the shipped
# OurAirports data (US and Canada) when the directory holds no navaid file, the sample
# Aircraft.dat and the background picture KORVELIN.BMP when they are missing. Nothing
# there is overwritten; setup.dat is not made: the first start of korvelin asks for it.
#
# Usage: scripts/prepare-user-data.sh DATA_DIR BUILD_DIR
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 DATA_DIR BUILD_DIR" >&2
  exit 2
fi
# What was made is shown; a directory that was complete already is passed over quietly.
report=$("$2/bin/korvelin-cli" prepare --home "$1")
case "$report" in
  *"Nothing was missing"*) ;;
  *) echo "$report" ;;
esac
