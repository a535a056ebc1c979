#!/usr/bin/env bash
# Configures and builds into build/ (or $ZESTIVA_BUILD_DIR). With target names as arguments only
# those are built (run.sh builds the application and the stand-in); without, everything (tests
# and benchmarks too).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${ZESTIVA_BUILD_DIR:-build}
# Without HOME (a bare service environment) ccache finds its own folder.
if [ -z "${CCACHE_DIR:-}" ] && [ -n "${HOME:-}" ]; then
  export CCACHE_DIR=$HOME/.cache/ccache
fi
# Paths under the checkout's parent are hashed relative to it and the build folder itself is left
# out of the key, so a second clone (or work tree) of the project reuses the same cache.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(cd .. && pwd)}
export CCACHE_NOHASHDIR=1
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
# With ZESTIVA_WERROR=ON (as .ci/run sets it) warnings are errors, also in a build folder
# configured before without it.
if [ "${ZESTIVA_WERROR:-}" = "ON" ]; then
  cmake -S . -B "$BUILD_DIR" -DZESTIVA_WERROR=ON >/dev/null
fi
TARGETS=()
for t in "$@"; do TARGETS+=(--target "$t"); done
cmake --build "$BUILD_DIR" -j "$(nproc)" "${TARGETS[@]}"
