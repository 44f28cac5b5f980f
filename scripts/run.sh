#!/usr/bin/env bash
# Sets up, builds and starts the simulator with the embedded default runtime:
# quellmar.ini and quellmar.db beside the binary, made on the first start.
# Extra arguments go to the simulator (for example --headless).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
BIN="$PWD/build/bin"
bash scripts/make-runtime.sh "$BIN"
exec "$BIN/quellmar" "$@"
