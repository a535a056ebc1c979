#!/usr/bin/env bash
# Start-up benchmark: milliseconds from process start to the first screen shown (offscreen),
# the application against the least Qt Widgets program, median of N runs each, in one run.
# A second baseline, the least program that shows the sign-in screen's text and fields in the
# application's faces, takes turns too: the application against it is our own start-up work,
# it against the empty window what any first screen with text costs on the machine.
# The two programs take turns, so a load that comes and goes on the machine falls on both; where
# perf is installed each run's CPU time (task-clock, start to exit) is taken too, which a shared
# machine disturbs less than the wall clock.
# With PREVIOUS_BUILD_DIR set to another build (an earlier commit), its application takes turns
# too, so that a change is measured before and after in the same run.
set -euo pipefail
BUILD_DIR=${1:-build}
N=${N:-20}
export QT_QPA_PLATFORM=offscreen ZESTIVA_STARTUP_PROBE=1
home=$(mktemp -d); trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config ZESTIVA_USEKEYCHAIN=false
median() { sort -n | awk '{a[NR]=$1} END {print (NR%2)? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }
app_bin=$BUILD_DIR/zestiva
base_bin=$BUILD_DIR/bench/bench_baseline_window
signin_bin=$BUILD_DIR/bench/bench_baseline_signin
perf_ok=false
if command -v perf >/dev/null && perf stat -x, -e task-clock true >/dev/null 2>&1; then perf_ok=true; fi
# One run: "<first-screen ms> <CPU ms>" (CPU "-" without perf).
run() {
    if $perf_ok; then
        local cpu out
        out=$(perf stat -x, -o "$home/stat" -e task-clock "$1" 2>/dev/null | awk '/first-screen-ms/{print $2}')
        cpu=$(awk -F, '/task-clock/{print $1}' "$home/stat")
        echo "$out $cpu"
    else
        echo "$("$1" 2>/dev/null | awk '/first-screen-ms/{print $2}') -"
    fi
}
: >"$home/app"; : >"$home/base"; : >"$home/signin"; : >"$home/previous"
previous_bin=${PREVIOUS_BUILD_DIR:+$PREVIOUS_BUILD_DIR/zestiva}
for _ in $(seq "$N"); do
    run "$app_bin" >>"$home/app"
    run "$base_bin" >>"$home/base"
    run "$signin_bin" >>"$home/signin"
    if [ -n "$previous_bin" ]; then run "$previous_bin" >>"$home/previous"; fi
done
app=$(awk '{print $1}' "$home/app" | median)
base=$(awk '{print $1}' "$home/base" | median)
signin=$(awk '{print $1}' "$home/signin" | median)
echo "application first screen: ${app} ms (median of $N)"
echo "baseline empty window:    ${base} ms (median of $N)"
echo "baseline sign-in text:    ${signin} ms (median of $N)"
awk -v a="$app" -v b="$base" 'BEGIN {printf "ratio application/baseline: %.2f; against the 300 ms goal: %.2f\n", a/b, a/300}'
awk -v s="$signin" -v a="$app" -v b="$base" \
    'BEGIN {printf "ratio sign-in text/baseline: %.2f; application/sign-in text: %.2f\n", s/b, a/s}'
if [ -n "$previous_bin" ]; then
    previous=$(awk '{print $1}' "$home/previous" | median)
    awk -v p="$previous" -v b="$base" 'BEGIN {printf "previous build first screen: %s ms, ratio to the baseline %.2f\n", p, p/b}'
fi
if $perf_ok; then
    app_cpu=$(awk '{print $2}' "$home/app" | median)
    base_cpu=$(awk '{print $2}' "$home/base" | median)
    awk -v a="$app_cpu" -v b="$base_cpu" \
        'BEGIN {printf "CPU time, start to exit: application %.1f ms, baseline %.1f ms, ratio %.2f\n", a, b, a/b}'
fi
