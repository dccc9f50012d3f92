#!/usr/bin/env bash
# The board in desktop windows of three common sizes under a virtual X server: each
# screenshot shows the dealt board (check_board.py, read from the state line), and its
# cards are as wide as the window allows, measured on the picture itself.
#
#   card_size_window_test.sh UPTURN_BINARY [SHOTS_FOLDER]
#     exit 0 pass, 1 fail, 77 skipped (no Xvfb); the screenshots are kept in SHOTS_FOLDER
set -u
binary=${1:?usage: card_size_window_test.sh UPTURN_BINARY [SHOTS_FOLDER]}
keep=${2:-}
here=$(cd "$(dirname "$0")" && pwd)

. "$here/xvfb.sh"

begin_window_test

# Room around every window asked for, so that each opens at its own size.
start_xvfb 2560x1440 || exit 1

printf 'tap PlayButton\nwait 3\nstate\n' >"$work/deal.txt"
status=0
# WIDTH HEIGHT: the least card width in pixels.
for case in "800 600 96" "1280 800 134" "1920 1080 173"; do
  set -- $case
  name="$1x$2"
  mkdir -p "$work/prefs-$name"
  if ! timeout 60 "$binary" --skip-splash --seed 1 --screen "$name@96" \
    --prefs "$work/prefs-$name" --script "$work/deal.txt" --screenshot "$work/$name.png" \
    >"$work/$name.txt" 2>"$work/$name.err"; then
    echo "FAIL: $name: upturn failed"; cat "$work/$name.err"; status=1; continue
  fi
  grep '^{' "$work/$name.txt" | tail -n 1 >"$work/$name.json"
  [ -n "$keep" ] && mkdir -p "$keep" && cp "$work/$name.png" "$keep/"
  if ! python3 "$here/check_board.py" "$work/$name.png" "$work/$name.json"; then
    echo "FAIL: $name: the screenshot does not show the dealt board"; status=1; continue
  fi
  if ! python3 - "$here" "$work/$name.png" "$work/$name.json" "$3" <<'CHECK'; then
import json, sys
sys.path.insert(0, sys.argv[1])
from check_board import read_png, classify
width, height, rows = read_png(sys.argv[2])
screen = json.load(open(sys.argv[3]))["screen"]
least = float(sys.argv[4])
assert (screen["width"], screen["height"]) == (width, height), (screen["width"], width)
# Across the face-up card at the top of the first column, through its middle: the run of
# card stock (pips and the court figure aside) from edge to edge.
x, y = (int(round(v)) for v in screen["tops"]["Tableau0"])
row = rows[y]
left = right = x
while left > 0 and classify(row[left - 1]) != "G":
    left -= 1
while right < width - 1 and classify(row[right + 1]) != "G":
    right += 1
drawn = right - left + 1
print("%dx%d: cards %d pixels wide on the screenshot (%.1f %% of the width), state %.1f"
      % (width, height, drawn, 100.0 * drawn / width, screen["cardSize"][0]))
assert drawn >= least, "the cards are %d pixels wide, want %d at least" % (drawn, least)
CHECK
    echo "FAIL: $name: the cards are too small"; status=1
  fi
done
exit $status
