#!/usr/bin/env bash
# Installs what is missing, builds, and starts the application. When the configured service
# address is the local default, the stand-in service is started first (and stopped with the
# application). Without a display the window opens under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh
BUILD_DIR=${ZESTIVA_BUILD_DIR:-build}

CONFIG=${ZESTIVA_CONFIG:-$HOME/.config/zestiva/zestiva.json}
LOGIN_URL=${ZESTIVA_LOGINBASEURL:-}
if [ -z "$LOGIN_URL" ] && [ -f "$CONFIG" ]; then
  LOGIN_URL=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1])).get("loginBaseUrl",""))' "$CONFIG" 2>/dev/null || true)
fi
STANDIN_PID=""
cleanup() { [ -n "$STANDIN_PID" ] && kill "$STANDIN_PID" 2>/dev/null || true; }
trap cleanup EXIT INT TERM
if { [ -z "$LOGIN_URL" ] || [[ "$LOGIN_URL" == http://127.0.0.1:8931/* ]]; } && [ -x "$BUILD_DIR/standin/zestiva-standin" ]; then
  # The stand-in also plays the generative-language service that fills the name fields: the
  # application is pointed at it and both get the same key, one made for this run unless
  # ZESTIVA_STANDIN_GENERATIVEKEY gives one.
  STANDIN_KEY=${ZESTIVA_STANDIN_GENERATIVEKEY:-$(head -c 24 /dev/urandom | base64 | tr '+/' '-_' | tr -d '=')}
  ZESTIVA_STANDIN_GENERATIVEKEY=$STANDIN_KEY "$BUILD_DIR/standin/zestiva-standin" --port 8931 &
  STANDIN_PID=$!
  if [ -z "${ZESTIVA_GENERATIVEURL:-}" ]; then
    export ZESTIVA_GENERATIVEURL=http://127.0.0.1:8931/generative/
    export ZESTIVA_GENERATIVEKEY=$STANDIN_KEY
  fi
  sleep 0.5
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != "offscreen" ]; then
  xvfb-run -a -s "-screen 0 1280x800x24" "$BUILD_DIR/zestiva" "$@"
else
  "$BUILD_DIR/zestiva" "$@"
fi
