#!/usr/bin/env bash
# Side by side: what the game costs on a machine without graphics hardware. Runs the game's title
# left idle and its play (the built-in player, every frame drawn in a window), and any other
# program, in turns under one virtual X display with Mesa's software rasteriser, and reports CPU
# seconds, cores, frames a second, CPU per frame and peak memory for each run. Frames are counted
# by Mesa's own frame counter, so any OpenGL program is measured the same way.
set -euo pipefail

usage() {
  cat <<'EOF'
Usage: bench/side_by_side.sh [options] [-- OTHER PROGRAM [ITS ARGUMENTS]]

Runs, in turns, the game's title (idle), the game in play (the built-in player, every frame
drawn, paced to 60 frames a second) and, when given, another program, each under the same Xvfb
display with Mesa's software rasteriser, and prints one line per run and the averages.

Options:
  --build DIR         a release build with the test tools (default: build/perf, made if missing)
  --seconds S         seconds measured in each run (default 10), after --warmup W (default 4)
                      (the title's opening, a torpedo run and its blast, is over by about 12 s:
                      --warmup 14 measures the title at rest)
  --runs N            rounds of runs (default 3)
  --size WxH          the display, the game's window and its play (default 1280x720)
  --fps N             the game's frame limit (default: its own, 60 on a virtual display)
  --render-scale S    the game's 3D resolution (default: its own choice)
  --keys "K1 K2"      keys (xdotool names) sent to the other program once it has started,
                      to get it from its menu into play
  --only WHAT         title, play or other: only those runs
  -h, --help          this text

Example, with any other OpenGL program for comparison (its path and options, then the keys
that take it from its menu into play):
  bench/side_by_side.sh --keys "Return" -- /usr/games/OTHER-GAME --windowed
EOF
}

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/perf"
seconds=10
warmup=4
runs=3
size=1280x720
fps=""
scale=""
keys=""
only=""
other=()
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --warmup) warmup=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --size) size=$2; shift 2 ;;
    --fps) fps=$2; shift 2 ;;
    --render-scale) scale=$2; shift 2 ;;
    --keys) keys=$2; shift 2 ;;
    --only) only=$2; shift 2 ;;
    -h | --help) usage; exit 0 ;;
    --) shift; other=("$@"); break ;;
    *) echo "side_by_side: unknown option '$1'" >&2; usage >&2; exit 2 ;;
  esac
done
for tool in Xvfb python3; do
  command -v "$tool" >/dev/null || { echo "side_by_side: needs $tool (apt-get install xvfb python3)" >&2; exit 2; }
done
if [ -n "$keys" ] && ! command -v xdotool >/dev/null; then
  echo "side_by_side: --keys needs xdotool (apt-get install xdotool)" >&2
  exit 2
fi

game="$build/src/app/artillero"
stats="$build/tests/render/render_game_stats"
if [ ! -x "$game" ] || [ ! -x "$stats" ]; then
  echo "side_by_side: building the game and its play tool in $build" >&2
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DARTILLERO_TESTS=ON -DARTILLERO_BENCH=OFF >/dev/null
  cmake --build "$build" --target artillero render_game_stats >/dev/null
fi

work=$(mktemp -d)
display=""
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display number nobody uses.
for n in $(seq 90 140); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "side_by_side: no free display number" >&2; exit 1; }
Xvfb "$display" -screen 0 "${size}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
sleep 1
export DISPLAY=$display
export LIBGL_ALWAYS_SOFTWARE=1

ticks=$(getconf CLK_TCK)
cpu_seconds() { # user + system time of a process and its threads
  awk -v t="$ticks" '{ sub(/^.*\) /, ""); print ($12 + $13) / t }' "/proc/$1/stat"
}

# measure NAME COMMAND...: one run; prints "NAME cpu cores fps cpu_per_frame_ms peak_MB"
measure() {
  local name=$1; shift
  local hud="$work/hud-$name-$RANDOM"
  mkdir -p "$hud"
  GALLIUM_HUD=fps GALLIUM_HUD_VISIBLE=false GALLIUM_HUD_PERIOD=1 GALLIUM_HUD_DUMP_DIR="$hud" \
    "$@" >"$work/$name.out" 2>&1 &
  local pid=$!
  if [ -n "$keys" ] && [ "$name" = other ]; then
    sleep 1.5
    for k in $keys; do xdotool key "$k" || true; sleep 0.3; done
  fi
  sleep "$warmup"
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "side_by_side: $name ended early:" >&2
    tail -5 "$work/$name.out" >&2
    return 1
  fi
  local c0 l0 c1 l1 t0 t1 peak
  c0=$(cpu_seconds "$pid")
  l0=$(cat "$hud/fps" 2>/dev/null | wc -l)
  t0=$(date +%s.%N)
  sleep "$seconds"
  c1=$(cpu_seconds "$pid")
  l1=$(cat "$hud/fps" 2>/dev/null | wc -l)
  t1=$(date +%s.%N)
  peak=$(awk '/^VmHWM/ { print $2 / 1024 }' "/proc/$pid/status")
  if [ "$name" = play ]; then
    wait "$pid" 2>/dev/null || true  # it stops by itself and prints its own figures
  else
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  python3 - "$name" "$c0" "$c1" "$t0" "$t1" "$peak" "$hud/fps" "$l0" "$l1" <<'PY'
import sys
name, c0, c1, t0, t1, peak, hud, l0, l1 = sys.argv[1:]
cpu, wall = float(c1) - float(c0), float(t1) - float(t0)
try:
    rates = [float(x) for x in open(hud).read().split()][int(l0):int(l1)]
except OSError:
    rates = []
fps = sum(rates) / len(rates) if rates else 0.0
per_frame = cpu / (fps * wall) * 1e3 if fps > 0 else float("nan")
print(f"{name} {cpu:.2f} {cpu / wall:.3f} {fps:.1f} {per_frame:.2f} {float(peak):.1f}")
PY
}

game_args=()
[ -n "$fps" ] && game_args+=(--fps "$fps")
[ -n "$scale" ] && game_args+=(--render-scale "$scale")
play_fps=${fps:-60}
minutes=$(python3 -c "print(($warmup + $seconds + 5) / 60)")
results="$work/results"
: >"$results"
for round in $(seq 1 "$runs"); do
  if [ -z "$only" ] || [ "$only" = title ]; then
    measure title "$game" --settings "$work/settings.txt" --seed 1 "${game_args[@]}" | tee -a "$results"
  fi
  if [ -z "$only" ] || [ "$only" = play ]; then
    measure play "$stats" --minutes "$minutes" --fps "$play_fps" --render-scale "${scale:-0}" | tee -a "$results"
    grep -h -e '^all:' -e 'heap in use' "$work/play.out" | sed 's/^/  play: /' || true
  fi
  if [ ${#other[@]} -gt 0 ] && { [ -z "$only" ] || [ "$only" = other ]; }; then
    measure other "${other[@]}" | tee -a "$results"
  fi
done 2>&1 | awk 'BEGIN { print "run    CPU s  cores   fps  CPU/frame ms  peak MB" }
  NF == 6 { printf "%-6s %5.2f %6.3f %5.1f %13.2f %8.1f\n", $1, $2, $3, $4, $5, $6; next } { print }'

echo
echo "averages over $runs rounds of $seconds s (after $warmup s of start-up):"
awk '{ n[$1]++; for (i = 2; i <= 6; ++i) s[$1, i] += $i }
  END { for (k in n) printf "%-6s %5.2f %6.3f %5.1f %13.2f %8.1f\n", k, s[k,2]/n[k], s[k,3]/n[k], s[k,4]/n[k], s[k,5]/n[k], s[k,6]/n[k] }' \
  "$results" | sort
