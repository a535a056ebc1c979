#!/usr/bin/env bash
# The first build as a newcomer or CI meets it: a fresh clone of a commit, an empty compiler cache,
# then the README's test command. Prints the build's wall and CPU time (user + system) and the test
# run's wall time, once on all cores and once pinned to two (as on a small CI machine).
#
#   bash bench/first_build.sh [COMMIT] [MODE...]     MODE: all (every core), two (cores 0 and 1)
#
# COMMIT defaults to HEAD; with two commits separated by a comma (BASE,HEAD) each mode is measured
# for both, alternating, so the figures of one run compare. Takes most of an hour on 8 cores.
# FIRST_BUILD_CACHE names a cache folder to use (and keep) instead of a throwaway one.
# FIRST_BUILD_CORES names the two cores of mode "two" (default 0,1), so that two runs of mode "two"
# can go side by side on different cores and meet the same machine.
# FIRST_BUILD_TESTS=0 measures the build alone (no test run).
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)
commits=${1:-HEAD}
shift || true
modes=("$@")
[ ${#modes[@]} -gt 0 ] || modes=(all two)
bash scripts/deps.sh >/dev/null

work=$(mktemp -d /tmp/zestiva-first-build.XXXXXX)
trap 'rm -rf "$work"' EXIT

measure() { # commit mode
  local commit=$1 mode=$2 dir="$work/clone" pin=()
  rm -rf "$dir" "$work/ccache"
  local cache=${FIRST_BUILD_CACHE:-$work/ccache}
  git clone -q "$repo" "$dir"
  git -C "$dir" checkout -q "$commit"
  [ "$mode" = two ] && pin=(taskset -c "${FIRST_BUILD_CORES:-0,1}")
  local jobs
  jobs=$("${pin[@]}" nproc)
  # The build script takes its parallelism from nproc, which taskset narrows.
  local start end
  start=$(date +%s)
  if ! (cd "$dir" && CCACHE_DIR="$cache" ZESTIVA_WERROR=ON /usr/bin/time -f '%U %S' -o "$work/cpu" \
          "${pin[@]}" bash scripts/build.sh >"$work/build.log" 2>&1); then
    tail -30 "$work/build.log"
    echo "$commit $mode: the build failed" >&2
    return 1
  fi
  end=$(date +%s)
  local build=$((end - start)) user sys
  read -r user sys <"$work/cpu"
  start=$(date +%s)
  local tests="passed"
  : >"$work/test.log"
  if [ "${FIRST_BUILD_TESTS:-1}" = 0 ]; then
    tests="not run"
  else
    (cd "$dir/build" && "${pin[@]}" ctest -j "$jobs" >"$work/test.log" 2>&1) || tests="FAILED"
  fi
  end=$(date +%s)
  printf '%s %-3s  build %4d s (%2d:%02d)  cpu %6.0f s  tests %4d s (%s)  total %2d:%02d\n' \
    "$(git -C "$dir" rev-parse --short HEAD)" "$mode" "$build" $((build / 60)) $((build % 60)) \
    "$(awk "BEGIN{print $user + $sys}")" $((end - start)) "$tests" $(((build + end - start) / 60)) \
    $(((build + end - start) % 60))
  grep -E 'tests passed|tests failed' "$work/test.log" || true
  sed -n '/The following tests FAILED/,$p' "$work/test.log" | grep -E '^\s+[0-9]+ - ' || true
}

IFS=, read -r -a list <<<"$commits"
for mode in "${modes[@]}"; do
  for commit in "${list[@]}"; do
    measure "$commit" "$mode"
  done
done
