#!/usr/bin/env bash
# Builds everything with AddressSanitizer into build-asan/ (or $ZESTIVA_ASAN_BUILD_DIR) and runs the
# whole suite there; any sanitizer report fails its test. Extra arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
BUILD_DIR=${ZESTIVA_ASAN_BUILD_DIR:-build-asan}
# Without HOME (a bare service environment) ccache finds its own folder.
if [ -z "${CCACHE_DIR:-}" ] && [ -n "${HOME:-}" ]; then
  export CCACHE_DIR=$HOME/.cache/ccache
fi
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(cd .. && pwd)}
export CCACHE_NOHASHDIR=1
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZESTIVA_ASAN=ON \
        -DZESTIVA_BENCH=OFF
fi
cmake --build "$BUILD_DIR" -j "$(nproc)"
cd "$BUILD_DIR"
ctest --output-on-failure -j "$(nproc)" "$@"
