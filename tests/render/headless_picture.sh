#!/bin/bash
# Pictures without any display: `--headless --screenshot` draws through EGL with no DISPLAY.
#   headless_picture.sh ARTILLERO PNG_CHECK drawn|no-context|same
# drawn: the picture is written at the size asked, with no display, and is a picture.
# no-context: where EGL can make no context, exit 2 with a message, and nothing is written.
# same: the same pixels as the window's screenshot of the same moment at the same size (run under
# xvfb-run).
set -u
program=$1
check=$2
mode=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() {
  echo "headless_picture ($mode): $*"
  for f in "$dir"/*.txt; do
    echo "--- $f:"
    cat "$f"
  done
  exit 1
}
# A moment of play: the game started through the advertising handshake, the countdown over.
cat >"$dir/script.txt" <<'SCRIPT'
wait 1
tap btnCerrarControles
wait 0.2
tap btnPlayStart
wait 0.2
tap btnPlayStart
wait 7
SCRIPT
game=(--seed 3 --scene juego --script "$dir/script.txt")
headless() { env -u DISPLAY -u WAYLAND_DISPLAY "$program" --headless "$@"; }

case "$mode" in
  drawn)
    headless --settings "$dir/a-settings.txt" "${game[@]}" --screenshot "$dir/a.png" --at 8 --size 800x450 \
      >"$dir/a.txt" 2>&1 || fail "exit code $?"
    grep -q "wrote $dir/a.png (800x450, frame at 8.00 s" "$dir/a.txt" || fail "it does not say it wrote the picture"
    "$check" "$dir/a.png" 800 450 || fail "the picture is not the one asked for"
    ;;
  no-context)
    # No vendor library: EGL can make no display at all.
    __EGL_VENDOR_LIBRARY_FILENAMES="$dir/none.json" headless --settings "$dir/b-settings.txt" "${game[@]}" \
      --screenshot "$dir/b.png" --at 8 >"$dir/b.txt" 2>&1
    code=$?
    [ "$code" = 2 ] || fail "exit code $code, not 2"
    grep -q "cannot draw the picture without a display: no OpenGL 3.3 context could be made" "$dir/b.txt" ||
      fail "no clear message"
    [ ! -e "$dir/b.png" ] || fail "a picture was written"
    [ ! -e "$dir/b-settings.txt" ] || fail "the settings were touched"
    ;;
  same)
    [ -n "${DISPLAY:-}" ] || fail "no display for the window's screenshot (run under xvfb-run)"
    "$program" --settings "$dir/w-settings.txt" "${game[@]}" --screenshot "$dir/window.png" --at 8 --size 960x540 \
      >"$dir/window.txt" 2>&1 || fail "the window's screenshot: exit code $?"
    headless --settings "$dir/h-settings.txt" "${game[@]}" --screenshot "$dir/headless.png" --at 8 --size 960x540 \
      >"$dir/headless.txt" 2>&1 || fail "the headless picture: exit code $?"
    "$check" "$dir/window.png" 960 540 || fail "the window's screenshot is no picture"
    "$check" --same "$dir/window.png" "$dir/headless.png" || fail "the pictures differ"
    ;;
  *)
    fail "unknown mode"
    ;;
esac
echo "headless_picture ($mode): passed"
