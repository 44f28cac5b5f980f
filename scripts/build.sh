#!/usr/bin/env bash
# Installs what is missing, then configures and builds into build/.
# Quiet when all is well; prints the compiler's output when the build fails.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
mkdir -p build
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >build/configure.log 2>&1 || {
    cat build/configure.log; exit 1; }
fi
if ! cmake --build build -- -j"$(nproc)" >build/build.log 2>&1; then
  cat build/build.log
  exit 1
fi
