#!/bin/bash
# A game played in a real window, with the mouse and the keys of a synthetic player (xdotool), is
# recorded; its replay without a window prints the same log, line for line with each line's game
# time and frame, and the same summary.
#   desktop_recording.sh ARTILLERO plain|ads|keep
# "ads" plays with the test advertisements: one covers the game and a click closes it. "keep"
# records without --record: F9 in the middle of the game keeps it from its start. Run under
# xvfb-run. The player waits for what the game writes, never for fixed times of its own, so a slow
# machine plays the same steps.
set -u
program=$1
mode=$2
dir=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$dir"' EXIT
fail() {
  echo "desktop_recording ($mode): $*"
  echo "--- what the window printed:"
  cat "$dir/window.txt"
  exit 1
}
command -v xdotool >/dev/null || fail "xdotool is missing (Debian package xdotool)"

# A player who has seen the controls card before, and set the effects off: the recording starts
# from these settings.
printf '# artillero settings 1\nVistaTarjeta=1\nSaveFx=1\n' >"$dir/settings.txt"
args=(--settings "$dir/settings.txt" --seed 11 --scene juego --verbose --log-times)
[ "$mode" = ads ] && args+=(--test-ads)
[ "$mode" = keep ] || args+=(--record "$dir/game.txt")
# Well after the last key below: game time never runs ahead of the wall clock. A window system that
# refuses the game's first connection (a virtual server still settling on a loaded machine; the
# game then says it found no display) gets two more tries, from the same settings, a second apart.
window=
for attempt in 1 2 3; do
  printf '# artillero settings 1\nVistaTarjeta=1\nSaveFx=1\n' >"$dir/settings.txt"
  rm -f "$dir/game.txt"
  ARTILLERO_QUIT_AFTER=20 "$program" "${args[@]}" >"$dir/window.txt" 2>&1 &
  pid=$!
  for _ in $(seq 300); do
    window=$(xdotool search --name '^Artillero$' 2>/dev/null | head -1)
    [ -n "$window" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$window" ] && break
  wait "$pid" 2>/dev/null || true
  grep -q "no display found" "$dir/window.txt" && [ "$attempt" -lt 3 ] || fail "the window never opened"
  sleep 1
done
[ -n "$window" ] || fail "no window"
eval "$(xdotool getwindowgeometry --shell "$window")"

# A point of the 1920x1080 reference screen (origin bottom left) in the window's pixels.
at() {
  awk -v rx="$1" -v ry="$2" -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN {
    s = w / 1920 < h / 1080 ? w / 1920 : h / 1080
    printf "%d %d", (w - 1920 * s) / 2 + rx * s, h - ((h - 1080 * s) / 2 + ry * s) }'
}
plus() { awk -v a="$1" -v b="$2" 'BEGIN { print a + b }'; }
click() {
  # shellcheck disable=SC2046
  xdotool mousemove --window "$window" $(at "$1" "$2") click 1
}
seen() {
  for _ in $(seq 1200); do
    grep -qF -- "$1" "$dir/window.txt" && return 0
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  fail "the game never wrote '$1'"
}

# Where the controls are: a headless run of a script that touches them, recorded, says (each
# finger's "down" names the control under it).
cp "$dir/settings.txt" "$dir/where-settings.txt"
printf 'wait 1\ntap btnPlayStart\nwait 0.5\ntap btnPlayStart\nwait 7\nknob 0.5 0\n' >"$dir/where.txt"
"$program" --headless --script "$dir/where.txt" --scene juego --settings "$dir/where-settings.txt" \
  --record "$dir/where.rec" >/dev/null 2>&1 || fail "the script that finds the controls did not run"
place() { awk -v name="# $1" 'index($0, name) == length($0) - length(name) + 1 { print $3, $4; exit }' "$dir/where.rec"; }
read -r -a play <<<"$(place btnPlayStart)"
read -r -a knob <<<"$(place Joystick)"
[ "${#play[@]}" = 2 ] && [ "${#knob[@]}" = 2 ] || fail "the controls were not found: play '${play[*]}', knob '${knob[*]}'"
if [ "$mode" = ads ]; then
  seen "HandleInterstitialLoaded event received"
  click "${play[@]}"  # the first press asks for the advertisement, which covers the game
  seen "HandleInterstitialOpened event received"
  sleep 0.3
  click 960 540  # closes it
  seen "HandleInterstitialClosed event received"
  sleep 0.3
else
  seen "Continua6"
  click "${play[@]}"
  seen "Interstitial is not ready yet"
fi
click "${play[@]}"
seen "Continua7"

xdotool windowfocus --sync "$window"
# The knob dragged with the mouse, then the keys: fire held, the knob, a torpedo, the settings.
# shellcheck disable=SC2046
xdotool mousemove --window "$window" $(at "${knob[@]}") mousedown 1
sleep 0.2
# shellcheck disable=SC2046
xdotool mousemove --window "$window" $(at "$(plus "${knob[0]}" 90)" "$(plus "${knob[1]}" 20)")
sleep 0.3
xdotool mouseup 1
xdotool keydown space
sleep 0.7
xdotool keyup space
[ "$mode" = keep ] && xdotool key F9
xdotool keydown Left
sleep 0.5
xdotool keyup Left
xdotool key t
sleep 0.3
xdotool key Escape
sleep 0.5
xdotool key Escape
wait "$pid"
code=$?
pid=
[ "$code" = 0 ] || fail "the window ended with exit code $code"
if [ "$mode" = keep ]; then
  kept=$(ls "$dir"/recording-*.txt 2>/dev/null | head -1)
  [ -n "$kept" ] || fail "F9 kept no recording beside the settings"
  grep -qF "recording this game from its start in $kept" "$dir/window.txt" || fail "F9 did not say where"
  grep -vF "recording this game from its start in" "$dir/window.txt" >"$dir/w.txt"
  mv "$dir/w.txt" "$dir/window.txt"
  mv "$kept" "$dir/game.txt"
fi

# Every kind of input reached the recording: the mouse (finger 0, put down and moved), and the keys
# as the controls they press (10 the knob, 11 fire, 12 torpedo, 13 settings).
for finger in "down 0 " "move 0 " "down 10 " "move 10 " "down 11 " "down 12 " "down 13 "; do
  grep -q "^$finger" "$dir/game.txt" || fail "the recording has no '$finger' line"
done
grep -q '^summary "Levels completed' "$dir/game.txt" || fail "the recording has no summary"
grep -q '^setting VistaTarjeta=1$' "$dir/game.txt" || fail "the recording does not start from the settings"
grep -q '^display window$' "$dir/game.txt" || fail "the recording does not say the window can fill the monitor"

"$program" --replay "$dir/game.txt" --headless --log-times >"$dir/replay.txt" 2>&1
code=$?
[ "$code" = 0 ] || { cat "$dir/replay.txt"; fail "the replay ended with exit code $code"; }
# The window's own lines (its sound device) are not the game's; the wall time differs.
grep -v 'No sound device' "$dir/window.txt" | sed 's/, wall time: .*//' >"$dir/a.txt"
sed 's/, wall time: .*//' "$dir/replay.txt" >"$dir/b.txt"
diff "$dir/a.txt" "$dir/b.txt" >"$dir/diff.txt" || { cat "$dir/diff.txt"; fail "the replay printed another log"; }
lines=$(wc -l <"$dir/b.txt")
[ "$lines" -ge 10 ] || fail "too little happened: $lines lines"
echo "desktop_recording ($mode): the replay printed the same $lines lines"
