#!/usr/bin/env bash
# Another user's read beside the largest bodies: for each of the stand-in test's large operations
# (tst_standin_fairness, anotherUsersReadsAreAnsweredBesideTheLargestBodies), three senders, each
# a user of their own, send the largest body it takes three times each while another user reads;
# the slowest read beside them against the slowest read alone on the same connection, before and
# after, in the same run. Each row: the three runs' figures and the middle run's extra wait
# (beside - alone) and ratio (beside / alone). The goal: a middle extra wait of at most 300 ms.
#
#   bench/standin_fairness.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${1:-build}
program=$BUILD_DIR/tests/tst_standin_fairness
[ -x "$program" ] || { echo "build $program first (bash scripts/build.sh tst_standin_fairness)" >&2; exit 1; }
out=$(mktemp); trap 'rm -f "$out"' EXIT
"$program" anotherUsersReadsAreAnsweredBesideTheLargestBodies > "$out" 2>&1 || {
  grep -E 'FAIL!' "$out" >&2
  exit 1
}
printf '%-48s %-44s %10s %7s\n' "operation" "runs: beside/alone ms" "extra ms" "ratio"
grep 'QINFO' "$out" | while IFS= read -r line; do
  row=$(sed -E 's/.*BesideTheLargestBodies\((.*)\) a read waited.*/\1/' <<<"$line")
  # "a read waited B ms beside the senders (T ms in all), A ms alone" three times.
  mapfile -t pairs < <(grep -oE 'waited [0-9]+ ms beside the senders \([0-9]+ ms in all\), [0-9]+ ms alone' <<<"$line" |
                       sed -E 's/waited ([0-9]+) .*, ([0-9]+) ms alone/\1 \2/')
  runs=$(printf '%s ' "${pairs[@]/ //}")
  middle=$(for p in "${pairs[@]}"; do set -- $p; echo "$(($1 - $2)) $1 $2"; done | sort -n | sed -n 2p)
  set -- $middle
  ratio=$(awk -v b="$2" -v a="$3" 'BEGIN { printf "%.1f", (a > 0 ? b / a : 0) }')
  printf '%-48s %-44s %10s %7s\n' "$row" "$runs" "$1" "${ratio}x"
done

# Another user's read, write and sign-in beside three users who keep several connections each busy
# with their largest requests (a 2,000-row list write, the read of 2,000 saved rows, the categories
# with their items on a menu filled to its mosts), against each alone, in the same run (tst_standin_turns,
# waitsBesideTheLargestRequests): the slowest of twelve each way. The goal: at most 300 ms more.
turns=$BUILD_DIR/tests/tst_standin_turns
[ -x "$turns" ] || { echo "build $turns first (bash scripts/build.sh tst_standin_turns)" >&2; exit 1; }
"$turns" waitsBesideTheLargestRequests > "$out" 2>&1 || {
  grep -E 'FAIL!' "$out" >&2
  exit 1
}
echo
printf '%-10s %12s %12s %10s %7s\n' "request" "beside ms" "alone ms" "extra ms" "ratio"
grep 'QINFO' "$out" | grep -oE '[a-z-]+: [0-9]+ ms beside, [0-9]+ ms alone' |
  sed -E 's/([a-z-]+): ([0-9]+) ms beside, ([0-9]+) ms alone/\1 \2 \3/' |
  while read -r name beside alone; do
    ratio=$(awk -v b="$beside" -v a="$alone" 'BEGIN { printf "%.1f", (a > 0 ? b / a : 0) }')
    printf '%-10s %12s %12s %10s %7s\n' "$name" "$beside" "$alone" "$((beside - alone))" "${ratio}x"
  done
