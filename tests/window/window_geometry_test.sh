#!/usr/bin/env bash
# The desktop window's place under a virtual X server without a window manager: a first
# start opens at two thirds of the screen in its shape, the size the player gives it comes
# back at the next start, also after the process was killed, and F11 makes the board fill
# the screen and a second F11 gives the window back with the board laid out for it.
#
#   window_geometry_test.sh UPTURN_BINARY      exit 0 pass, 1 fail, 77 skipped (no Xvfb)
set -u
binary=${1:?usage: window_geometry_test.sh UPTURN_BINARY}
here=$(cd "$(dirname "$0")" && pwd)

. "$here/xvfb.sh"

begin_window_test
mkdir -p "$work/prefs"
game_pid=
stop_extra() { if [ -n "$game_pid" ]; then kill -9 "$game_pid" 2>/dev/null; fi; }

start_xvfb 1920x1080 || exit 1

# run NAME SCRIPT...: the game with the commands, its state lines in $work/NAME.txt.
run() {
  local name=$1
  shift
  printf '%s\n' "$@" >"$work/$name.script"
  if ! timeout 60 "$binary" --skip-splash --seed 1 --prefs "$work/prefs" \
    --script "$work/$name.script" >"$work/$name.txt" 2>"$work/$name.err"; then
    echo "FAIL: the $name run ended badly"; cat "$work/$name.err"; exit 1
  fi
}

# expect NAME INDEX WIDTH HEIGHT FULLSCREEN: the state line's screen and preference.
expect() {
  if ! python3 - "$work/$1.txt" "$2" "$3" "$4" "$5" <<'CHECK'; then
import json, sys
states = [json.loads(line) for line in open(sys.argv[1]) if line.startswith("{")]
state = states[int(sys.argv[2])]
screen, prefs = state["screen"], state["prefs"]
want = (int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5]))
got = (screen["width"], screen["height"], prefs.get("Fullscreen"))
assert got == want, "screen and Fullscreen %s, want %s" % (got, want)
assert screen["layout"] == "wide", screen["layout"]
CHECK
    echo "FAIL: $1 state $2"; exit 1
  fi
}

run first 'wait 0.5' 'state' 'resize 1000 700' 'wait 0.5' 'state'
expect first 0 1568 882 0
expect first 1 1000 700 0
run again 'wait 0.5' 'state'
expect again 0 1000 700 0

# Killed a moment after the resize, with no chance to save on the way out.
printf 'wait 0.5\nresize 1100 650\nwait 60\n' >"$work/kill.script"
"$binary" --skip-splash --prefs "$work/prefs" --script "$work/kill.script" \
  >"$work/kill.txt" 2>"$work/kill.err" &
game_pid=$!
for _ in $(seq 1 100); do
  grep -q '\\"width\\":1100' "$work/prefs/prefs.json" 2>/dev/null && break
  sleep 0.1
done
kill -9 "$game_pid" 2>/dev/null
wait "$game_pid" 2>/dev/null
game_pid=
run killed 'wait 0.5' 'state'
expect killed 0 1100 650 0

# F11 fills the screen and is remembered; the second gives the window back.
run full 'wait 0.5' 'key f11' 'wait 1' 'state'
expect full 0 1920 1080 1
run restored 'wait 1' 'state' 'key f11' 'wait 1' 'state'
expect restored 0 1920 1080 1
expect restored 1 1100 650 0
echo "PASS: the window's place is kept and F11 gives it back"
