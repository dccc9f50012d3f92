#!/usr/bin/env bash
# The window under a virtual X server: deal a game through the real pointer path, take a
# screenshot, and check that it shows the dealt board.
#
#   window_test.sh UPTURN_BINARY      exit 0 pass, 1 fail, 77 skipped (no Xvfb)
set -u
binary=${1:?usage: window_test.sh UPTURN_BINARY}
here=$(cd "$(dirname "$0")" && pwd)

. "$here/xvfb.sh"

work=$(mktemp -d)
mkdir -p "$work/prefs"
xvfb_pid=
cleanup() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# Without a display the window says what to do instead, and fails cleanly.
nodisplay=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$binary" --skip-splash \
  --prefs "$work/prefs" 2>&1)
status=$?
if [ "$status" -ne 1 ] || ! grep -q "needs a display" <<<"$nodisplay" ||
  ! grep -q -- "--headless" <<<"$nodisplay"; then
  echo "FAIL: without a display: status $status, said: $nodisplay"
  exit 1
fi
if ! command -v Xvfb >/dev/null; then
  echo "SKIP: Xvfb is not installed"
  exit 77
fi

start_xvfb 1280x1024 || exit 1

# The deal, then two quiet seconds: with nothing moving the window sleeps, so they take a
# handful of frames (a wake-up runs the time slept as frames of up to 1/3 s), not 120.
cat >"$work/deal.txt" <<'SCRIPT'
tap PlayButton
wait 3
state
wait 2
state
SCRIPT

timeout 60 "$binary" --skip-splash --seed 1 --prefs "$work/prefs" --script "$work/deal.txt" \
  --screenshot "$work/shot.png" >"$work/out.txt" 2>"$work/err.txt"
status=$?
if [ "$status" -ne 0 ]; then
  echo "FAIL: upturn exited with $status"
  cat "$work/out.txt" "$work/err.txt"
  exit 1
fi
if [ ! -s "$work/shot.png" ]; then
  echo "FAIL: no screenshot was written"; cat "$work/err.txt"; exit 1
fi
if ! python3 - "$work/out.txt" <<'CHECK'; then
import json, sys
states = [json.loads(line) for line in open(sys.argv[1]) if line.startswith("{")]
assert len(states) == 2, "expected two state lines, got %d" % len(states)
frames = states[1]["frame"] - states[0]["frame"]
seconds = states[1]["realTime"] - states[0]["realTime"]
print("idle: %d frames in %.2f s" % (frames, seconds))
assert seconds >= 1.9, "the wait was too short"
assert frames <= 10, "the idle window kept drawing (%d frames)" % frames
CHECK
  echo "FAIL: the window does not sleep while nothing moves"
  exit 1
fi
# The board as the last state line places it (the window takes the desktop's shape).
grep '^{' "$work/out.txt" | tail -n 1 >"$work/state.json"
if ! python3 "$here/check_board.py" "$work/shot.png" "$work/state.json"; then
  keep="${TMPDIR:-/tmp}/upturn_window_test_failed.png"
  cp "$work/shot.png" "$keep" && echo "The screenshot is kept at $keep"
  exit 1
fi

# The splash's timed wait runs out while the window sleeps through it: the game scene is up
# a moment after its 3 s, not many seconds later. A machine too loaded to draw a frame in
# 0.3 s (a sanitizer build among other work) gets less game time than real time, as the
# engine bounds a frame; there the game must be up after 4 s more.
printf 'wait 4\nstate\nwait 4\nstate\n' >"$work/splash.txt"
timeout 60 "$binary" --prefs "$work/prefs" --script "$work/splash.txt" >"$work/out.txt" \
  2>"$work/err.txt"
if ! python3 - "$work/out.txt" <<'CHECK'; then
import json, sys
states = [json.loads(line) for line in open(sys.argv[1]) if line.startswith("{")]
assert len(states) == 2, "expected two state lines, got %d" % len(states)
first, second = states
if first["scene"] != "Game":
    per_frame = first["realTime"] / max(1, first["frame"])
    assert per_frame > 0.3, "frames came every %.2f s, yet the splash was up" % per_frame
    print("starved start: a frame every %.2f s" % per_frame)
    assert second["scene"] == "Game", "8 s after a starved start the splash is still up"
CHECK
  echo "FAIL: 4 s after the start the splash is still up"; head -c 300 "$work/out.txt"; exit 1
fi

# On a phone with the simulated ads, the banner's placeholder strip is at the top.
printf 'wait 1\n' >"$work/banner.txt"
timeout 60 "$binary" --skip-splash --platform android --screen 1080x1920@480 --ads simulated \
  --banner-id test-banner --prefs "$work/prefs" --script "$work/banner.txt" \
  --screenshot "$work/banner.png" >"$work/out.txt" 2>"$work/err.txt"
status=$?
if [ "$status" -ne 0 ] || [ ! -s "$work/banner.png" ]; then
  echo "FAIL: the banner run exited with $status"; cat "$work/err.txt"; exit 1
fi
if ! python3 "$here/check_banner.py" "$work/banner.png" 150 1920; then
  keep="${TMPDIR:-/tmp}/upturn_window_banner_failed.png"
  cp "$work/banner.png" "$keep" && echo "The screenshot is kept at $keep"
  exit 1
fi
