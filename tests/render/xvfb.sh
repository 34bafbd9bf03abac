#!/bin/sh
# Runs a command under a virtual X server of its own (xvfb-run -a), 1280x720. The search for a free
# display starts at a number drawn from this process's id, not at xvfb-run's fixed 99: two runs
# started at once (two test trees, or other programs on the machine) would otherwise both take the
# same display. The command starts once the server answers a client (up to 5 s): on a loaded
# machine a window opened at once was sometimes refused ("no display found").
exec xvfb-run -a -n $((100 + $$ % 800)) -s "-screen 0 1280x720x24" sh -c '
  for i in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
  exec "$@"' xvfb.sh "$@"
