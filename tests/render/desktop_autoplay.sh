#!/bin/bash
# The built-in player in a real window (--autoplay without --headless) plays the same game as
# without one: for the same seed the same log, line for line with each line's game time and frame,
# and the same summary. Given a script, the script's game instead (the scripted game every front
# end plays the same way).
#   desktop_autoplay.sh ARTILLERO [SCRIPT]
# Run under xvfb-run.
set -u
program=$1
script=${2:-}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() {
  echo "desktop_autoplay: $*"
  echo "--- what the window printed:"
  cat "$dir/window.txt"
  exit 1
}
args=(--autoplay --minutes 0.5 --seed 1 --log-times)
[ -n "$script" ] && args=(--script "$script" --seed 7 --log-times)
command -v xdotool >/dev/null || fail "xdotool is missing (Debian package xdotool)"
"$program" "${args[@]}" --settings "$dir/window-settings.txt" --verbose >"$dir/window.txt" 2>&1 &
pid=$!
window=
for _ in $(seq 300); do
  window=$(xdotool search --name '^Artillero$' 2>/dev/null | head -1)
  [ -n "$window" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
[ -n "$window" ] || fail "the built-in player opened no window"
wait "$pid" || fail "the window ended with exit code $?"
grep -q "the game's log is in" "$dir/window.txt" && fail "the game's log went to the log file, not here"
"$program" "${args[@]}" --settings "$dir/headless-settings.txt" --headless >"$dir/headless.txt" 2>&1 ||
  fail "the headless run ended with exit code $?"
# The settings files differ only by name; the wall time is each run's own; the window's sound
# device is the front end's line, not the game's.
clean() {
  sed -E "s#$dir/(window|headless)-settings.txt#SETTINGS#; s/wall time: [0-9.]+ s/wall time: X s/" "$1" |
    grep -v -e '^artillero: ' -e '^\[[0-9.]* [0-9]*\] No sound device'
}
clean "$dir/window.txt" >"$dir/w.txt"
clean "$dir/headless.txt" >"$dir/h.txt"
if [ -n "$script" ]; then
  grep -q "shown: SCORE" "$dir/h.txt" || fail "the script's game showed nothing of the game"
else
  grep -q "^Levels completed: [1-9]" "$dir/h.txt" || fail "the built-in player completed no level in 30 s"
fi
diff "$dir/h.txt" "$dir/w.txt" >"$dir/diff.txt" || fail "the window's game differs from the headless one: $(head -20 "$dir/diff.txt")"
echo "desktop_autoplay: the window printed the same $(wc -l <"$dir/w.txt") lines as the headless run"
