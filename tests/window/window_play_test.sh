#!/usr/bin/env bash
# The window as a desktop player meets it (window_play.py): the wide, tall and full-screen
# layouts on screenshots, a resize in mid-drag, and a game won with real key presses.
#
#   window_play_test.sh UPTURN_BINARY {layouts|drag|keyboard}
#     exit 0 pass, 1 fail, 77 skipped (no Xvfb or xdotool)
set -u
binary=${1:?usage: window_play_test.sh UPTURN_BINARY PART}
part=${2:?usage: window_play_test.sh UPTURN_BINARY PART}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb.sh"

begin_window_test xdotool python3

# A tall screen for the tall window, and a 1920x1080 one (the full screen) for the rest.
start_xvfb 1200x1700 || exit 1
export TALL_DISPLAY=$DISPLAY
start_xvfb 1920x1080 || exit 1
python3 "$here/window_play.py" "$binary" "$work" "$part"
status=$?
if [ "$status" -ne 0 ]; then
  keep="${TMPDIR:-/tmp}/upturn_window_play_$part"
  rm -rf "$keep" && cp -r "$work" "$keep" && echo "The run's files are kept in $keep"
fi
exit "$status"
