#!/usr/bin/env bash
# same_options.sh HELP MAN: fails unless the options in HELP (what --help prints) and in the
# OPTIONS section of MAN (the rendered manual page) are the same, in the same order, each with the
# same value word and text (spaces and line breaks aside). Prints the two lists' differences.
set -euo pipefail

# One option a line: "--name VALUE text ...", the spaces squeezed.
help_options() {
  awk '/^Options:/ { on = 1; next }
       on && /^  --/ { if (entry != "") print entry; entry = $0; next }
       on && /^ +[^ ]/ { entry = entry " " $0; next }
       END { if (entry != "") print entry }' "$1" | tr -s ' ' | sed 's/^ //; s/ $//'
}
man_options() {
  awk '/^OPTIONS/ { on = 1; next }
       on && /^[^ ]/ { on = 0 }
       on && /^       --/ { if (entry != "") print entry; entry = $0; next }
       on && /^ +[^ ]/ && entry != "" { entry = entry " " $0; next }
       END { if (entry != "") print entry }' "$1" | tr -s ' ' | sed 's/^ //; s/ $//'
}

help=$(help_options "$1")
man=$(man_options "$2")
count=$(grep -c '^--' <<<"$help" || true)
[ "$count" -ge 10 ] || { echo "same_options: only $count options found in --help" >&2; exit 1; }
if [ "$help" != "$man" ]; then
  echo "same_options: --help (<) and the manual page (>) differ:" >&2
  diff <(echo "$help") <(echo "$man") >&2 || true
  exit 1
fi
echo "same_options: the $count options agree"
