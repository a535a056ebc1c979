#!/usr/bin/env bash
# Start-up benchmark: milliseconds from process start to the first screen shown (offscreen),
# the application against the least Qt Widgets program, median of N runs each, in one run.
set -euo pipefail
BUILD_DIR=${1:-build}
N=${N:-20}
export QT_QPA_PLATFORM=offscreen ZESTIVA_STARTUP_PROBE=1
home=$(mktemp -d); trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config ZESTIVA_USEKEYCHAIN=false
median() { sort -n | awk '{a[NR]=$1} END {print (NR%2)? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }
app=$(for _ in $(seq "$N"); do "$BUILD_DIR/zestiva" 2>/dev/null | awk '/first-screen-ms/{print $2}'; done | median)
base=$(for _ in $(seq "$N"); do "$BUILD_DIR/bench/bench_baseline_window" 2>/dev/null | awk '/first-screen-ms/{print $2}'; done | median)
echo "application first screen: ${app} ms (median of $N)"
echo "baseline empty window:    ${base} ms (median of $N)"
awk -v a="$app" -v b="$base" 'BEGIN {printf "ratio application/baseline: %.2f; against the 300 ms goal: %.2f\n", a/b, a/300}'
