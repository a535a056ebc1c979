#!/usr/bin/env bash
# Installs what is missing, builds the application and the stand-in service (nothing else), and
# starts the application. When the configured service address is the local default, the stand-in
# is started first, waited for until it answers, and stopped with the application. Without a
# display the window opens under Xvfb. The output of both goes to the terminal and to log files
# beside the application's store.
#
# The settings file and the ZESTIVA_<KEY> overrides are read by the application itself (zestiva
# --check-settings), as strictly as at its start: a file that is there and holds no JSON object,
# a key of it in another case than its own, or an override its key does not take stops the run
# here, with the application's message, and no stand-in starts; a key that is no key at all is
# named in a warning. ZESTIVA_RUN_BUILT=1 leaves out the install and build steps (a run right
# after test.sh, and the tests of this script). ZESTIVA_RUN_PORT names another port for the
# stand-in than the built-in 8931 (the tests of this script, which run while the test command
# holds 8931).
#
# Whether the port is taken is read from the kernel's socket tables, never by connecting to it:
# a test run beside this one listens there and counts every connection as a fault of the run.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${ZESTIVA_RUN_BUILT:-}" != 1 ]; then
  bash scripts/deps.sh
  bash scripts/build.sh zestiva zestiva-standin
fi
BUILD_DIR=${ZESTIVA_BUILD_DIR:-build}

# Without HOME (a bare service environment), the user's home from the account database.
USER_HOME=${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}
LOG_DIR=${ZESTIVA_DATA_DIR:-${XDG_DATA_HOME:-$USER_HOME/.local/share}/zestiva}
mkdir -p "$LOG_DIR"
chmod 700 "$LOG_DIR"
# The application prints the sign-in service's address (and its warnings on the error output), or
# says what is wrong with the settings and ends with status 2.
status=0
LOGIN_URL=$("$BUILD_DIR/zestiva" --check-settings) || status=$?
if [ "$status" = 2 ]; then
  echo "run.sh: nothing started: the settings must be corrected first." >&2
  exit 1
elif [ "$status" != 0 ]; then
  echo "run.sh: the application could not read its settings (status $status); nothing started." >&2
  exit 1
fi

PORT=${ZESTIVA_RUN_PORT:-8931}
# Whether a socket listens on the port (on any address: one on all addresses takes 127.0.0.1 too).
port_listened() {
  local hex table
  hex=$(printf '%04X' "$PORT")
  for table in /proc/net/tcp /proc/net/tcp6; do
    [ -r "$table" ] || continue
    # "ADDRESS:PORT" in hex in the second column; state 0A is listening
    awk -v port=":$hex" '$4 == "0A" && substr($2, length($2) - 4) == port { found = 1 } END { exit !found }' \
      "$table" && return 0
  done
  return 1
}

STANDIN_PID=""
# What xvfb-run keeps in the temporary folder (its display's key, removed only when it ends by
# itself, not when the run is interrupted) and the runtime folder Qt makes there when the session
# names none go into a folder of this run's own, removed however the run ends.
RUN_TMP=$(mktemp -d "${TMPDIR:-/tmp}/zestiva-run-XXXXXX")
cleanup() {
  [ -n "$STANDIN_PID" ] && kill "$STANDIN_PID" 2>/dev/null
  rm -rf "$RUN_TMP"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR=$RUN_TMP/runtime
  mkdir -m 700 "$XDG_RUNTIME_DIR"
fi
if [[ "$LOGIN_URL" == http://127.0.0.1:$PORT/* ]] && [ -x "$BUILD_DIR/standin/zestiva-standin" ]; then
  if port_listened; then
    echo "run.sh: port $PORT on 127.0.0.1 is already taken, so the stand-in service cannot start." >&2
    echo "        Another run may still be open (close its window), or another program holds it:" >&2
    echo "        'ss -ltnp sport = :$PORT' shows which." >&2
    exit 1
  fi
  # The stand-in also plays the generative-language service that fills the name fields: unless
  # the settings file or the environment names another generative service (with a key of the
  # user's own, which stays as it is), the application is pointed at the stand-in and both get the
  # same key, one made for this run unless ZESTIVA_STANDIN_GENERATIVEKEY gives one.
  STANDIN_GENERATIVE=http://127.0.0.1:$PORT/generative/
  GENERATIVE_URL=$("$BUILD_DIR/zestiva" --generative-url)
  STANDIN_KEY=${ZESTIVA_STANDIN_GENERATIVEKEY:-$(head -c 24 /dev/urandom | base64 | tr '+/' '-_' | tr -d '=')}
  STANDIN_LOG="$LOG_DIR/standin.log"
  ZESTIVA_STANDIN_GENERATIVEKEY=$STANDIN_KEY "$BUILD_DIR/standin/zestiva-standin" --port "$PORT" >"$STANDIN_LOG" 2>&1 &
  STANDIN_PID=$!
  if [ -z "$GENERATIVE_URL" ] || [ "${GENERATIVE_URL%/}/" = "$STANDIN_GENERATIVE" ]; then
    export ZESTIVA_GENERATIVEURL=$STANDIN_GENERATIVE
    export ZESTIVA_GENERATIVEKEY=$STANDIN_KEY
  fi
  # Until it listens (a first start creates its sample data), or gives up.
  for _ in $(seq 300); do
    if ! kill -0 "$STANDIN_PID" 2>/dev/null; then
      echo "run.sh: the stand-in service stopped at start:" >&2
      tail -n 5 "$STANDIN_LOG" >&2
      STANDIN_PID=""
      exit 1
    fi
    grep -q '^listening on' "$STANDIN_LOG" && port_listened && break
    sleep 0.1
  done
  if ! port_listened; then
    echo "run.sh: the stand-in service did not answer on port $PORT within 30 s (log: $STANDIN_LOG)." >&2
    exit 1
  fi
  echo "Stand-in service on http://127.0.0.1:$PORT/ (log: $STANDIN_LOG)"
fi

APP_LOG="$LOG_DIR/zestiva.log"
echo "Application log: $APP_LOG"
set +e
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != "offscreen" ]; then
  # The application keeps the temporary folder it was given.
  if [ -n "${TMPDIR+set}" ]; then
    keep_tmp=(env TMPDIR="$TMPDIR")
  else
    keep_tmp=(env -u TMPDIR)
  fi
  TMPDIR=$RUN_TMP xvfb-run -a -s "-screen 0 1280x800x24" "${keep_tmp[@]}" "$BUILD_DIR/zestiva" "$@" 2>&1 |
    tee "$APP_LOG"
else
  "$BUILD_DIR/zestiva" "$@" 2>&1 | tee "$APP_LOG"
fi
rc=${PIPESTATUS[0]}
exit "$rc"
