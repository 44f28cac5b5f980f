#!/usr/bin/env bash
# Creates the default runtime files in a folder (default: build/bin) where
# they are missing: the configuration file, the database and the receipt
# settings. Existing files are left as they are.
set -euo pipefail
cd "$(dirname "$0")/.."
DIR="${1:-$PWD/build/bin}"
mkdir -p "$DIR"
if [ ! -f "$DIR/quellmar.db" ]; then
  "$PWD/build/bin/quellmar-mkdb" "$DIR/quellmar.db" >/dev/null
fi
if [ ! -f "$DIR/quellmar.ini" ]; then
  printf '[PROGRAM]\r\nconfigini=1\r\nagentmode=1\r\nlocalcode=290000000000\r\nProfile=SHA\r\nqueuemgr=BATMAN\r\nqueuename=TestQueue\r\ndatabase=quellmar.db\r\n' > "$DIR/quellmar.ini"
fi
if [ ! -f "$DIR/businessset.ini" ]; then
  cp "$PWD/scripts/businessset.default.ini" "$DIR/businessset.ini"
fi
