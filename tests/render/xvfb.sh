#!/bin/sh
# Runs a command under a virtual X server of its own (xvfb-run -a), 1280x720. The search for a free
# display starts at a number drawn from this process's id, not at xvfb-run's fixed 99: two runs
# started at once (two test trees, or other programs on the machine) would otherwise both take the
# same display, and the one whose server lost would run its command on the other's until it closed.
exec xvfb-run -a -n $((100 + $$ % 800)) -s "-screen 0 1280x720x24" "$@"
