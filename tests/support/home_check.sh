#!/bin/sh
# Checks that test programs keep away from the home of whoever runs them.
#
#   home_check.sh guard PROGRAM...     every program has the guard that moves it into a
#                                      temporary home of its own before its main
#   home_check.sh lived-in PROGRAM...  each program, run by a user whose home is lived in (a
#                                      store, a settings file naming a dead service, template
#                                      pictures, a document), passes and leaves that home as it
#                                      was, byte for byte
set -u
mode=$1
shift
failed=0

case $mode in
guard)
  for program in "$@"; do
    said=$(ZESTIVA_TEST_HOME_GUARD=1 "$program" 2>&1)
    if [ "$said" != "own test home: yes" ]; then
      echo "FAIL: $program has no guard of its own home (it said: $(echo "$said" | head -n 3))"
      failed=1
    fi
  done
  [ $failed = 0 ] && echo "every one of $# test programs has its own home"
  exit $failed
  ;;
lived-in) ;;
*)
  echo "usage: $0 guard|lived-in PROGRAM..." >&2
  exit 2
  ;;
esac

work=$(mktemp -d "${TMPDIR:-/tmp}/zestiva-lived-in-XXXXXX") || exit 1
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
home=$work/home

# The home of a user who has signed in, with a service that no longer answers.
mkdir -p "$home/.local/share/zestiva" "$home/.config/zestiva" "$home/Documents/temp" "$home/.cache"
printf '{"authToken":"users-own-token","userId":"41","userName":"Real User","baseurl":"http://127.0.0.1:9/api/"}\n' \
  >"$home/.local/share/zestiva/store.json"
chmod 600 "$home/.local/share/zestiva/store.json"
cp "$home/.local/share/zestiva/store.json" "$home/.local/share/zestiva/store.json.bak"
printf '{"loginBaseUrl":"http://127.0.0.1:9/api/","baseUrl":"http://127.0.0.1:9/api/","imageBaseUrl":"http://127.0.0.1:9/"}\n' \
  >"$home/.config/zestiva/zestiva.json"
for picture in frame1.png ornament2.png band.jpg; do
  printf 'picture %s of the user\n' "$picture" >"$home/Documents/temp/$picture"
done
printf '%%PDF-1.4 the menu the user printed\n' >"$home/Documents/zestiva_menu_Mehta.pdf"

# Every file and folder with its kind, mode, size and contents.
snapshot() {
  (cd "$home" && find . -printf '%p %y %m %s\n' | LC_ALL=C sort && find . -type f -print0 | LC_ALL=C sort -z |
    xargs -0 sha256sum)
}
before=$(snapshot)

for program in "$@"; do
  name=$(basename "$program")
  # As a user's shell has it: the XDG folders follow HOME, nothing points elsewhere.
  if ! env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME -u XDG_STATE_HOME -u XDG_DOCUMENTS_DIR \
    -u ZESTIVA_DATA_DIR -u ZESTIVA_CONFIG -u ZESTIVA_USEKEYCHAIN HOME="$home" QT_QPA_PLATFORM=offscreen \
    "$program" >"$work/$name.log" 2>&1; then
    echo "FAIL: $name did not pass under the lived-in home:"
    tail -n 30 "$work/$name.log"
    failed=1
  fi
  after=$(snapshot)
  if [ "$after" != "$before" ]; then
    echo "FAIL: $name changed the home of the user who ran it:"
    printf '%s\n' "$before" >"$work/before"
    printf '%s\n' "$after" >"$work/after"
    diff "$work/before" "$work/after" | head -n 40
    failed=1
    before=$after
  fi
done
[ $failed = 0 ] && echo "$# test programs passed and left the lived-in home as it was"
exit $failed
