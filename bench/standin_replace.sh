#!/usr/bin/env bash
# The hundredth save of the same list against the second, for each write of the stand-in that
# replaces a list (bench_standin_replace), on this build's stand-in and on a baseline stand-in in
# the same run. Everything runs on 127.0.0.1, bounded in count.
#
#   bench/standin_replace.sh [BUILD_DIR]
#
# BASELINE=<binary> names the baseline stand-in (for example a build of main); without it only
# this build's figures are printed. SAVES=<n> sets the number of saves (default 100).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${1:-build}
cmake --build "$BUILD_DIR" --target zestiva-standin bench_standin_replace -j 3 > /dev/null
args=(--standin "$BUILD_DIR/standin/zestiva-standin" --saves "${SAVES:-100}")
[ -n "${BASELINE:-}" ] && args+=(--baseline "$BASELINE")
exec "$BUILD_DIR/bench/bench_standin_replace" "${args[@]}"
