#!/usr/bin/env bash
# Sets up, builds and runs every test (no display needed): a short run of
# each fuzz target, then the test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
bash scripts/fuzz.sh --short
cd build
ctest --output-on-failure -j"$(nproc)" --timeout 300
