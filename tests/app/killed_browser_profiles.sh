#!/usr/bin/env bash
# A test program killed with its browser open leaves the browser's profile in /tmp (a test's
# temporary folder is too long a path for the browser's socket, so profiles are made there): the
# run's closing check removes it, and leaves the profile of a program that still runs.
#
#   killed_browser_profiles.sh SUITE_WATCH PROGRAM   (PROGRAM: a test program that prints)
set -u
suite_watch=$1
program=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/zestiva-killed-XXXXXX") || exit 1
pids=()
trap 'for p in "${pids[@]}"; do kill -KILL "$p" 2>/dev/null; done; rm -rf "$work"' EXIT
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

# The run's start notes the profiles already there (this machine's, other runs').
"$suite_watch" start "$work/state" "$work/run-tmp" >"$work/start" 2>&1 || {
  echo "FAIL: the watch did not start: $(cat "$work/start")"
  exit 1
}

# The profile in /tmp whose lock names process $1, once its browser has started.
profileOf() {
  local d
  for d in /tmp/zestiva-browser-*; do
    [ -f "$d/zestiva-owner.lock" ] && [ "$(head -n 1 "$d/zestiva-owner.lock")" = "$1" ] && echo "$d" && return
  done
}

profiles=()
for name in killed running; do
  mkdir -p "$work/$name"
  TMPDIR=$work/$name QT_QPA_PLATFORM=offscreen "$program" >"$work/$name.out" 2>&1 &
  pid=$!
  pids+=("$pid")
  profile=""
  # Until its browser has made its profile, for as long as the program runs.
  while [ -z "$profile" ] && kill -0 "$pid" 2>/dev/null; do
    sleep 0.1
    profile=$(profileOf "$pid")
  done
  [ -n "$profile" ] || {
    echo "FAIL: $name: no browser profile in /tmp: $(tail -n 20 "$work/$name.out")"
    exit 1
  }
  profiles+=("$profile")
done

kill -KILL "${pids[0]}"
wait "${pids[0]}" 2>/dev/null
"$suite_watch" temp "$work/state" "$work/run-tmp" >"$work/temp" 2>&1
[ -e "${profiles[0]}" ] && fail "the killed program's profile ${profiles[0]} is still there: $(cat "$work/temp")"
grep -qF "removed ${profiles[0]}" "$work/temp" || fail "the check did not name what it removed: $(cat "$work/temp")"
[ -e "${profiles[1]}" ] || fail "the profile of a program that still runs was removed"

kill -KILL "${pids[1]}"
wait "${pids[1]}" 2>/dev/null
"$suite_watch" temp "$work/state" "$work/run-tmp" >"$work/temp" 2>&1
[ -e "${profiles[1]}" ] && fail "the second killed program's profile ${profiles[1]} is still there"
# Nothing else of the two programs stays in /tmp: a profile each made after the first (one
# test's browser closed, the next one's started) went too, killed while it was made or removed.
for pid in "${pids[@]}"; do
  left=$(profileOf "$pid")
  [ -n "$left" ] && fail "a profile of process $pid stays: $left"
done
"$suite_watch" port "$work/state" >/dev/null 2>&1

[ $failed = 0 ] && echo "the browser profiles of killed programs are removed, those of running programs kept"
exit $failed
