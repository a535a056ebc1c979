#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh
BUILD_DIR=${ZESTIVA_BUILD_DIR:-build}
cd "$BUILD_DIR"
status=0
ctest --output-on-failure -j "$(nproc)" "$@" || status=$?
# The run listens on 127.0.0.1:8931 to see that nothing of it reaches a service there; when
# another program (a stand-in of run.sh) held the port, that was not watched, and is said here.
watch=tests/run-watch/status
if [ -f "$watch" ] && grep -q '^taken' "$watch"; then
  echo "test.sh: port 8931 was held by another program during the run ($(sed -n 's/^taken: //p' "$watch")):" >&2
  echo "         the run could not watch what reached it." >&2
fi
exit "$status"
