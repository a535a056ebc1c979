#!/usr/bin/env bash
# The README's two commands side by side, in either order:
# - run.sh started while a test run listens on 127.0.0.1:8931 stops, says the port is taken and
#   starts nothing, without connecting to the port (the run counts every connection as a fault);
# - a test run that finds the port held (a stand-in of run.sh already up) says so on the console:
#   its port check ends as skipped, not as passed;
# - build.sh works without HOME;
# - run.sh points the application at the stand-in's generative service only when the settings
#   name none: a generativeUrl and generativeKey of the user's own stay as they are;
# - run.sh stopped (the whole run, as Ctrl-C or closing its terminal does) while the application
#   runs under xvfb-run leaves nothing in the temporary folder.
#
#   run_beside_tests.sh RUN_SH BUILD_SH ZESTIVA STANDIN SUITE_WATCH RUN_WATCH_STATE
set -u
run_sh=$1
build_sh=$2
app=$3
standin=$4
suite_watch=$5
run_watch=$6
work=$(mktemp -d "${TMPDIR:-/tmp}/zestiva-run-beside-XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

# A build folder whose application notes how it was started (its generative service's address
# and key, as the environment gives them); the settings are read by the real application, and
# the stand-in is the real one.
fake=$work/build
mkdir -p "$fake/standin" "$work/home"
started=$work/started
cat >"$fake/zestiva" <<SCRIPT
#!/bin/sh
case "\$1" in --check-settings|--generative-url) exec "$app" "\$@" ;; esac
echo "url=\${ZESTIVA_GENERATIVEURL-unset} key=\${ZESTIVA_GENERATIVEKEY-unset}" >>"$started"
SCRIPT
cat >"$fake/standin/zestiva-standin" <<SCRIPT
#!/bin/sh
exec "$standin" "\$@"
SCRIPT
chmod +x "$fake/zestiva" "$fake/standin/zestiva-standin"
config=$work/zestiva.json

run() {
  rm -f "$started"
  env -u ZESTIVA_LOGINBASEURL -u ZESTIVA_GENERATIVEURL -u ZESTIVA_GENERATIVEKEY -u DISPLAY -u WAYLAND_DISPLAY \
    HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share" ZESTIVA_DATA_DIR="$work/data" \
    ZESTIVA_BUILD_DIR="$fake" ZESTIVA_RUN_BUILT=1 QT_QPA_PLATFORM=offscreen "$@" \
    timeout 120 bash "$run_sh" >"$work/out" 2>&1
}

listened() {
  local hex table
  hex=$(printf '%04X' "$1")
  for table in /proc/net/tcp /proc/net/tcp6; do
    [ -r "$table" ] && awk -v port=":$hex" '$4 == "0A" && substr($2, length($2) - 4) == port { f = 1 } END { exit !f }' \
      "$table" && return 0
  done
  return 1
}

# 1. run.sh while this run holds 8931 (its own listener, or whatever holds it): it stops and says why.
printf '{}' >"$config"
if run ZESTIVA_CONFIG="$config"; then
  fail "run.sh went on while port 8931 is taken"
fi
grep -qF "port 8931 on 127.0.0.1 is already taken" "$work/out" || fail "run.sh did not say that port 8931 is taken: $(cat "$work/out")"
[ -e "$started" ] && fail "with port 8931 taken run.sh started the application"

# 2. A run whose port is held by another program (here: this run's listener) skips its port check
#    and says why.
"$suite_watch" start "$work/watch" "$work/watch-tmp" >"$work/watch-start" 2>&1 || fail "the watch did not start: $(cat "$work/watch-start")"
grep -qF "is held by another program" "$work/watch-start" || fail "the watch's start did not say the port is held: $(cat "$work/watch-start")"
"$suite_watch" port "$work/watch" >"$work/watch-port" 2>&1
status=$?
[ $status = 77 ] || fail "the port check of a run that could not watch ended with status $status, not as skipped (77)"
grep -qF "were not watched" "$work/watch-port" || fail "the port check did not say why: $(cat "$work/watch-port")"

# 3. build.sh without HOME (cmake stands in for itself: only the script's own steps run).
mkdir -p "$work/bin" "$work/fakebuild"
touch "$work/fakebuild/build.ninja"
cat >"$work/bin/cmake" <<SCRIPT
#!/bin/sh
echo "cmake \$*" >>"$work/cmake-calls"
SCRIPT
chmod +x "$work/bin/cmake"
if ! env -u HOME -u CCACHE_DIR PATH="$work/bin:$PATH" ZESTIVA_BUILD_DIR="$work/fakebuild" \
  bash "$build_sh" zestiva >"$work/build-out" 2>&1; then
  fail "build.sh without HOME: $(cat "$work/build-out")"
fi
grep -q -- "--build $work/fakebuild" "$work/cmake-calls" 2>/dev/null || fail "build.sh without HOME did not build"

# 4. The generative service: the stand-in's unless the settings name another. The stand-in runs
#    on a free port of its own (8931 is this run's).
port=""
for candidate in $(shuf -i 20000-60000 -n 50); do
  if ! listened "$candidate"; then
    port=$candidate
    break
  fi
done
[ -n "$port" ] || fail "no free port for the stand-in"
key=run-beside-key
# settings file | ZESTIVA_GENERATIVEURL ("-": none) | how the application must be started
while IFS='|' read -r contents envurl expected; do
  printf '%s' "${contents//PORT/$port}" >"$config"
  extra=()
  [ "$envurl" != - ] && extra=(ZESTIVA_GENERATIVEURL="$envurl")
  run ZESTIVA_CONFIG="$config" ZESTIVA_RUN_PORT="$port" ZESTIVA_STANDIN_GENERATIVEKEY="$key" "${extra[@]}"
  expected=${expected//PORT/$port}
  if [ "$(cat "$started" 2>/dev/null)" != "${expected//KEY/$key}" ]; then
    fail "settings <$contents>, ZESTIVA_GENERATIVEURL $envurl: the application was started with <$(cat "$started" 2>/dev/null)>, not <$expected>:"
    cat "$work/out"
  fi
done <<'CASES'
{"loginBaseUrl": "http://127.0.0.1:PORT/api/"}|-|url=http://127.0.0.1:PORT/generative/ key=KEY
{"loginBaseUrl": "http://127.0.0.1:PORT/api/", "generativeUrl": "https://gen.example/v1", "generativeKey": "own"}|-|url=unset key=unset
{"loginBaseUrl": "http://127.0.0.1:PORT/api/"}|https://gen.example/v2|url=https://gen.example/v2 key=unset
{"loginBaseUrl": "http://127.0.0.1:PORT/api/", "generativeUrl": "http://127.0.0.1:PORT/generative"}|-|url=http://127.0.0.1:PORT/generative/ key=KEY
CASES

# 5. The whole run stopped while the application runs under xvfb-run (no display), xvfb-run among
#    it: nothing of the run stays in the temporary folder. (TERM: a job started from a script
#    ignores Ctrl-C's INT.)
waiting=$work/build5
mkdir -p "$waiting/standin" "$work/tmp"
cat >"$waiting/zestiva" <<SCRIPT
#!/bin/sh
case "\$1" in --check-settings|--generative-url) exec "$app" "\$@" ;; esac
echo started >"$started"
exec sleep 120
SCRIPT
chmod +x "$waiting/zestiva"
printf '{"loginBaseUrl": "https://service.example/api/"}' >"$config"
rm -f "$started"
env -u ZESTIVA_LOGINBASEURL -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR \
  HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share" ZESTIVA_DATA_DIR="$work/data" TMPDIR="$work/tmp" \
  ZESTIVA_BUILD_DIR="$waiting" ZESTIVA_RUN_BUILT=1 ZESTIVA_CONFIG="$config" \
  setsid bash "$run_sh" >"$work/out5" 2>&1 &
runner=$!
for _ in $(seq 600); do
  [ -e "$started" ] && break
  kill -0 "$runner" 2>/dev/null || break
  sleep 0.1
done
if [ -e "$started" ]; then
  kill -TERM -- -"$runner"
  for _ in $(seq 300); do
    kill -0 "$runner" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$runner" 2>/dev/null; then
    fail "run.sh did not end when stopped: $(cat "$work/out5")"
    kill -KILL -- -"$runner" 2>/dev/null
  fi
  wait "$runner" 2>/dev/null
  left=$(ls -A "$work/tmp")
  [ -z "$left" ] || fail "run.sh stopped under xvfb-run left in the temporary folder: $left"
else
  fail "run.sh did not start the application under xvfb-run: $(cat "$work/out5")"
  kill -KILL -- -"$runner" 2>/dev/null
fi

# Last, once the listener has long had what step 1 might have sent it: nothing of run.sh reached
# this run's listener (when the run had one).
if grep -qx listening "$run_watch/status" 2>/dev/null && [ -s "$run_watch/requests" ]; then
  fail "connections reached the run's listener on 8931: $(cat "$run_watch/requests")"
fi

[ $failed = 0 ] && echo "run.sh and the test run keep out of each other's way"
exit $failed
