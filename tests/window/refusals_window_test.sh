#!/usr/bin/env bash
# The two starts the window refuses, each said in a message box (a game started from a
# menu has no terminal) and a line on standard error, with exit status 1: another Upturn
# already runs on the data folder, and a copy of the game without its data folder.
#
#   refusals_window_test.sh UPTURN_BINARY      exit 0 pass, 1 fail, 77 skipped (no Xvfb)
set -u
binary=${1:?usage: refusals_window_test.sh UPTURN_BINARY}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb.sh"

begin_window_test xdotool
holder=
stop_extra() { if [ -n "$holder" ]; then kill "$holder" 2>/dev/null; fi; }
start_xvfb 1280x1024 || exit 1

failed=0
# refused NAME EXPECTED-LINE BINARY ARGS...: the run shows a box titled "Upturn", closes with
# Return, and ends with status 1 and the line on standard error.
refused() {
  local name=$1 line=$2
  shift 2
  timeout 60 "$@" >"$work/out.txt" 2>"$work/err.txt" &
  local pid=$!
  # Its title is of type UTF-8, which xdotool's search does not read; xwininfo does.
  local box=
  for _ in $(seq 1 200); do
    box=$(xwininfo -root -children 2>/dev/null | awk '/"Upturn"/ {print $1; exit}')
    [ -n "$box" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$box" ]; then
    echo "FAIL: $name: no message box came"
    kill "$pid" 2>/dev/null
    failed=1
    return
  fi
  # No window manager here: the box gets the keyboard by hand.
  xdotool windowfocus --sync "$box" 2>/dev/null
  xdotool key --clearmodifiers Return
  wait "$pid"
  local status=$?
  if [ "$status" -ne 1 ]; then
    echo "FAIL: $name: exit status $status, not 1"
    failed=1
  fi
  if ! grep -qF "$line" "$work/err.txt"; then
    echo "FAIL: $name: standard error does not say \"$line\":"
    cat "$work/err.txt"
    failed=1
  fi
  if [ -s "$work/out.txt" ]; then
    echo "FAIL: $name: something ran:"
    cat "$work/out.txt"
    failed=1
  fi
}

# Another game holds the folder (as the game holds it: a lock on the folder itself), in one
# process that goes when it is killed.
mkdir -p "$work/prefs"
python3 -c '
import fcntl, os, sys, time
fcntl.flock(os.open(sys.argv[1], os.O_RDONLY), fcntl.LOCK_EX)
open(sys.argv[2], "w").close()
time.sleep(120)' "$work/prefs" "$work/held" >/dev/null 2>&1 &
holder=$!
for _ in $(seq 1 100); do [ -e "$work/held" ] && break; sleep 0.05; done
refused "already running" "Upturn is already running on the data folder $work/prefs" \
  "$binary" --prefs "$work/prefs"
kill "$holder" 2>/dev/null
holder=

# A copy of the binary with no data folder beside it: what an installed game is when its
# share/upturn has gone.
mkdir -p "$work/bare/bin"
cp "$binary" "$work/bare/bin/upturn"
refused "no data folder" "Game data not found in $work/bare/share/upturn" \
  "$work/bare/bin/upturn" --prefs "$work/prefs2"

[ "$failed" -eq 0 ] && echo "refusals window test passed"
exit "$failed"
