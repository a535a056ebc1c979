#!/usr/bin/env bash
# Load figures of the stand-in (requests/s and p99 with 50 and 200 clients, a signed-in client's
# p99 during a 20-client wrong-password flood, the peak memory of a 500 MB body, 5000 held half
# requests) against a baseline stand-in, in one run; the two take turns and each figure is the
# median of REPEAT runs. Everything runs on 127.0.0.1, bounded in count and time.
# SCENARIOS=mixed:50,mixed:200 measures reads beside writes (three reads to a write per client).
#
#   bench/standin_load.sh [BUILD_DIR] [BASELINE_REVISION]
#
# The baseline is the stand-in built from BASELINE_REVISION (default dbd1462, the build before
# the stand-in's limits) in a copy of that revision under /tmp; BASELINE=<binary> skips that build.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${1:-build}
REVISION=${2:-dbd1462}
REPEAT=${REPEAT:-3}
WINDOW_MS=${WINDOW_MS:-10000}
SCENARIOS=${SCENARIOS:-load:50,load:200,flood,body:length,body:chunked,held:5000}

if [ -z "${BASELINE:-}" ]; then
  tree=/tmp/zestiva-standin-$REVISION
  if [ ! -x "$tree/build/standin/zestiva-standin" ]; then
    mkdir -p "$tree"
    git archive "$REVISION" | tar -x -C "$tree"
    cmake -S "$tree" -B "$tree/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
          -DZESTIVA_BENCH=OFF > /dev/null
    cmake --build "$tree/build" --target zestiva-standin -j "$(nproc)"
  fi
  BASELINE=$tree/build/standin/zestiva-standin
fi
cmake --build "$BUILD_DIR" --target zestiva-standin bench_standin_load -j "$(nproc)" > /dev/null
exec "$BUILD_DIR/bench/bench_standin_load" --standin "$BUILD_DIR/standin/zestiva-standin" --baseline "$BASELINE" \
  --repeat "$REPEAT" --window-ms "$WINDOW_MS" --scenario "$SCENARIOS"
