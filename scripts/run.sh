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
# named in a warning. ZESTIVA_RUN_BUILT=1 leaves out the install and
# build steps (a run right after test.sh, and the test of this script).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${ZESTIVA_RUN_BUILT:-}" != 1 ]; then
  bash scripts/deps.sh
  bash scripts/build.sh zestiva zestiva-standin
fi
BUILD_DIR=${ZESTIVA_BUILD_DIR:-build}

LOG_DIR=${ZESTIVA_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/zestiva}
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

PORT=8931
port_answers() { (exec 3<>"/dev/tcp/127.0.0.1/$PORT") 2>/dev/null; }

STANDIN_PID=""
cleanup() { [ -n "$STANDIN_PID" ] && kill "$STANDIN_PID" 2>/dev/null || true; }
trap cleanup EXIT INT TERM
if [[ "$LOGIN_URL" == http://127.0.0.1:$PORT/* ]] && [ -x "$BUILD_DIR/standin/zestiva-standin" ]; then
  if port_answers; then
    echo "run.sh: port $PORT on 127.0.0.1 is already taken, so the stand-in service cannot start." >&2
    echo "        Another run may still be open (close its window), or another program holds it:" >&2
    echo "        'ss -ltnp sport = :$PORT' shows which." >&2
    exit 1
  fi
  # The stand-in also plays the generative-language service that fills the name fields: the
  # application is pointed at it and both get the same key, one made for this run unless
  # ZESTIVA_STANDIN_GENERATIVEKEY gives one.
  STANDIN_KEY=${ZESTIVA_STANDIN_GENERATIVEKEY:-$(head -c 24 /dev/urandom | base64 | tr '+/' '-_' | tr -d '=')}
  STANDIN_LOG="$LOG_DIR/standin.log"
  ZESTIVA_STANDIN_GENERATIVEKEY=$STANDIN_KEY "$BUILD_DIR/standin/zestiva-standin" --port "$PORT" >"$STANDIN_LOG" 2>&1 &
  STANDIN_PID=$!
  if [ -z "${ZESTIVA_GENERATIVEURL:-}" ]; then
    export ZESTIVA_GENERATIVEURL=http://127.0.0.1:$PORT/generative/
    export ZESTIVA_GENERATIVEKEY=$STANDIN_KEY
  fi
  # Until it answers (a first start creates its sample data), or gives up.
  for _ in $(seq 300); do
    if ! kill -0 "$STANDIN_PID" 2>/dev/null; then
      echo "run.sh: the stand-in service stopped at start:" >&2
      tail -n 5 "$STANDIN_LOG" >&2
      STANDIN_PID=""
      exit 1
    fi
    grep -q '^listening on' "$STANDIN_LOG" && port_answers && break
    sleep 0.1
  done
  if ! port_answers; then
    echo "run.sh: the stand-in service did not answer on port $PORT within 30 s (log: $STANDIN_LOG)." >&2
    exit 1
  fi
  echo "Stand-in service on http://127.0.0.1:$PORT/ (log: $STANDIN_LOG)"
fi

APP_LOG="$LOG_DIR/zestiva.log"
echo "Application log: $APP_LOG"
set +e
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != "offscreen" ]; then
  xvfb-run -a -s "-screen 0 1280x800x24" "$BUILD_DIR/zestiva" "$@" 2>&1 | tee "$APP_LOG"
else
  "$BUILD_DIR/zestiva" "$@" 2>&1 | tee "$APP_LOG"
fi
rc=${PIPESTATUS[0]}
exit "$rc"
