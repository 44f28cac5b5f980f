#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/) with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz/, then runs each one from its seed
# corpus in fuzz/corpus/<name>/ (long runs keep new inputs in build-fuzz/corpus/).
#
#   scripts/fuzz.sh            same as --short
#   scripts/fuzz.sh --short    at most 5000 runs or 10 s per target (the suite)
#   scripts/fuzz.sh --long N   N seconds per target
#   FUZZ_TARGETS="fuzz_frame fuzz_ini" scripts/fuzz.sh --long 600
#
# A crash, hang, leak or sanitizer report stops the run with the end of the
# target's output; the failing input is kept in build-fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$PWD"

MODE=short
SECONDS_EACH=10
case "${1:---short}" in
  --short) ;;
  --long)
    MODE=long
    SECONDS_EACH="${2:?--long needs the number of seconds per target}"
    ;;
  *) echo "usage: $0 [--short | --long SECONDS]" >&2; exit 2 ;;
esac

bash scripts/setup.sh
CXX_COMPILER="$(command -v clang++-14 || command -v clang++)"
BUILD="$ROOT/build-fuzz"
mkdir -p "$BUILD"
if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  # Debug keeps Qt's own index checks (Q_ASSERT) on; -O0 halves the build
  # time of the instrumented core, which matters more here than run speed.
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_CXX_COMPILER="$CXX_COMPILER" \
    -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O0 -gline-tables-only" \
    -DQUELLMAR_FUZZ=ON -DQUELLMAR_TESTS=OFF >"$BUILD/configure.log" 2>&1 || {
    cat "$BUILD/configure.log"; exit 1; }
fi
if ! cmake --build "$BUILD" --target fuzz_all -- -j2 >"$BUILD/build.log" 2>&1; then
  cat "$BUILD/build.log"
  exit 1
fi

TARGETS="${FUZZ_TARGETS:-$(cd "$BUILD/bin" && ls fuzz_* | sort | tr '\n' ' ')}"
if [ "$MODE" = short ]; then
  LIMITS=(-runs=5000 -max_total_time="$SECONDS_EACH" -timeout=10)
else
  LIMITS=(-max_total_time="$SECONDS_EACH" -timeout=10)
fi

export QT_QPA_PLATFORM=offscreen
SCRATCH="$(mktemp -d)"
trap 'rm -rf "$SCRATCH"' EXIT
for target in $TARGETS; do
  # Short runs start from the seeds alone, so they take the same time however
  # much long runs have gathered; long runs keep what they find.
  if [ "$MODE" = short ]; then corpus="$SCRATCH/$target"; else corpus="$BUILD/corpus/$target"; fi
  seeds="$ROOT/fuzz/corpus/${target#fuzz_}"
  mkdir -p "$corpus" "$BUILD/artifacts"
  dirs=("$corpus")
  if [ -d "$seeds" ]; then dirs+=("$seeds"); fi
  log="$BUILD/$target.log"
  if ! "$BUILD/bin/$target" "${LIMITS[@]}" -artifact_prefix="$BUILD/artifacts/$target-" \
       "${dirs[@]}" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "$target: FAILED (input kept in build-fuzz/artifacts/, log $log)" >&2
    exit 1
  fi
  echo "$target: $(grep -E '^Done [0-9]+ runs' "$log" | tail -n 1)"
done
