#!/usr/bin/env bash
# Prepares the user's data directory once: a navaid database imported from the shipped
# OurAirports data (US and Canada), the sample Aircraft.dat and the background picture
# KORVELIN.BMP. Whatever the directory already holds is left alone: a database is
# imported only when no navaid file exists, a file is copied only when it is missing.
# setup.dat is not made here: the first start of korvelin asks for the setup.
#
# Usage: scripts/prepare-user-data.sh DATA_DIR BUILD_DIR
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 DATA_DIR BUILD_DIR" >&2
  exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
data=$1
build=$2
mkdir -p "$data"

# True when DIR holds an entry named NAME in any letter case (data file names ignore case).
has_file() {
  [ -n "$(find "$1" -maxdepth 1 -iname "$2" -print -quit)" ]
}

has_database=no
for letter in 0 1 2 3 4 5 6 7 8 9 A B C D E F G H I J K L M N O P Q R S T U V W X Y Z; do
  if has_file "$data" "$letter.IDX"; then
    has_database=yes
    break
  fi
done
if [ "$has_database" = no ]; then
  echo "korvelin: importing the US and Canadian navaid database into $data"
  "$build/bin/korvelin-cli" import ourairports --csv-dir "$root/data/ourairports" \
    --regions US,CA --out "$data"
fi

for name in Aircraft.dat KORVELIN.BMP; do
  if ! has_file "$data" "$name"; then
    cp "$build/data/$name" "$data/$name"
  fi
done
