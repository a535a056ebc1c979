#!/usr/bin/env bash
# run.sh reads the settings file as the application does: a file that is there and holds no JSON
# object (or a key in another case than its own), a path that is no regular file (a device, a
# pipe: the run must not wait on it), a named file that is not there and an override of the
# environment that its key does not take stop the run with the application's message, and
# neither the stand-in nor the application starts. A file naming another service starts the application and
# no stand-in; without ZESTIVA_CONFIG and without the default file the defaults hold.
#
#   run_settings.sh RUN_SH ZESTIVA
set -u
run_sh=$1
app=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/zestiva-run-settings-XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
failed=0

# A build folder whose stand-in and application only note that they were started; the settings
# are checked by the real application.
fake=$work/build
mkdir -p "$fake/standin" "$work/home"
started=$work/started
cat >"$fake/zestiva" <<SCRIPT
#!/bin/sh
case "\$1" in --check-settings|--generative-url) exec "$app" "\$@" ;; esac
echo application >>"$started"
SCRIPT
cat >"$fake/standin/zestiva-standin" <<SCRIPT
#!/bin/sh
echo stand-in >>"$started"
exit 1
SCRIPT
chmod +x "$fake/zestiva" "$fake/standin/zestiva-standin"
config=$work/zestiva.json

# run [SETTINGS FILE [NAME=VALUE...]]: run.sh with that file and those further variables.
run() {
  local file=${1:-$config}
  shift || true
  rm -f "$started"
  env -u ZESTIVA_LOGINBASEURL -u DISPLAY -u WAYLAND_DISPLAY HOME="$work/home" ZESTIVA_CONFIG="$file" \
    ZESTIVA_DATA_DIR="$work/data" ZESTIVA_BUILD_DIR="$fake" ZESTIVA_RUN_BUILT=1 QT_QPA_PLATFORM=offscreen \
    "$@" timeout 120 bash "$run_sh" >"$work/out" 2>&1
}

# contents of the file | what the message must say
while IFS='|' read -r contents place; do
  printf '%b' "$contents" >"$config"
  if run; then
    echo "FAIL: run.sh went on with the settings file <$contents>"
    failed=1
  fi
  if ! grep -qF "The settings file $config is not a valid settings file: " "$work/out" ||
    ! grep -qF "$place" "$work/out"; then
    echo "FAIL: run.sh did not say what is wrong with <$contents> ($place):"
    cat "$work/out"
    failed=1
  fi
  if [ -e "$started" ]; then
    echo "FAIL: with the settings file <$contents> run.sh started: $(tr '\n' ' ' <"$started")"
    failed=1
  fi
done <<'CASES'
{"loginBaseUrl": "http://127.0.0.1:9/api/",}|object is missing after a comma (line 1, column 44)
[{"loginBaseUrl": "http://127.0.0.1:9/api/"}]|it holds an array, not a JSON object (line 1, column 1)
|it is empty (line 1, column 1)
\xff\xfe{}|illegal value (line 1, column 1)
{"LoginBaseUrl": "http://127.0.0.1:9/api/"}|"LoginBaseUrl" differs from the key "loginBaseUrl" only in case
CASES

# Overrides of the environment are held to their keys' kinds as the file's keys are.
printf '{}\n' >"$config"
for assignment in ZESTIVA_USEKEYCHAIN=yes ZESTIVA_REQUESTDEADLINEMS=-5 ZESTIVA_MAXANSWERBYTES=lots; do
  if run "$config" "$assignment"; then
    echo "FAIL: run.sh went on with $assignment"
    failed=1
  fi
  if ! grep -qF "The environment variable ${assignment%%=*} holds \"${assignment#*=}\"; it must be " "$work/out"; then
    echo "FAIL: run.sh did not say what is wrong with $assignment:"
    cat "$work/out"
    failed=1
  fi
  if [ -e "$started" ]; then
    echo "FAIL: with $assignment run.sh started: $(tr '\n' ' ' <"$started")"
    failed=1
  fi
done

# Paths that are no file to read, or name nothing.
mkfifo "$work/fifo"
ln -s "$work/gone.json" "$work/dangling.json"
while IFS='|' read -r path place; do
  run "$path"
  status=$?
  if [ $status = 124 ] || [ $status = 0 ]; then
    echo "FAIL: run.sh with ZESTIVA_CONFIG=$path did not stop (status $status)"
    failed=1
  fi
  if ! grep -qF "The settings file $path is not a valid settings file: $place" "$work/out"; then
    echo "FAIL: run.sh did not say what is wrong with $path ($place):"
    cat "$work/out"
    failed=1
  fi
  if [ -e "$started" ]; then
    echo "FAIL: with ZESTIVA_CONFIG=$path run.sh started: $(tr '\n' ' ' <"$started")"
    failed=1
  fi
done <<CASES
/dev/zero|it is not a regular file
$work/fifo|it is not a regular file
$work/missing.json|it is not there
$work/dangling.json|it is a link to $work/gone.json, which is not there
CASES
# A reader that waits on the pipe all the same is let go: a writer opens it and closes it.
(: <>"$work/fifo") 2>/dev/null

# A file naming another service: the application starts, the stand-in does not.
printf '{"loginBaseUrl": "http://127.0.0.1:9/api/"}\n' >"$config"
if ! run || [ "$(cat "$started" 2>/dev/null)" != application ]; then
  echo "FAIL: with a settings file naming another service run.sh did not start the application alone:"
  cat "$work/out" "$started" 2>/dev/null
  failed=1
fi

# No file at the default place and none named: the application reads the defaults (the local
# stand-in's address).
said=$(env -u ZESTIVA_LOGINBASEURL -u ZESTIVA_CONFIG -u XDG_CONFIG_HOME HOME="$work/home" "$app" --check-settings)
if [ "$said" != "http://127.0.0.1:8931/api/" ]; then
  echo "FAIL: without a settings file the sign-in address is <$said>"
  failed=1
fi

[ $failed = 0 ] && echo "run.sh reads the settings file strictly"
exit $failed
