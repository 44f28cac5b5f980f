#!/usr/bin/env bash
# Sets up, builds and runs the benchmark; prints a table with the ratios.
# Installs Node.js/npm from Debian if missing, and Mountebank 2.9.1 into
# bench/.mb on the first run. Extra arguments go to bench/run.py.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq nodejs npm >/dev/null
fi
exec python3 bench/run.py "$@"
