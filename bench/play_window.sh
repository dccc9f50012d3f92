#!/usr/bin/env bash
# One game played in a window, for timing a whole run from outside (farm-bench): the deal,
# then a stock turn every 0.3 s for 12 s, on a fresh store each time. Needs DISPLAY, a screen
# that holds the window at its size.
#   bench/play_window.sh UPTURN_BINARY [WIDTHxHEIGHT]      (default 1920x1080)
set -u
binary=${1:?usage: play_window.sh UPTURN_BINARY [WIDTHxHEIGHT]}
size=${2:-1920x1080}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
{
  printf 'tap PlayButton\nwait 3\n'
  for _ in $(seq 1 40); do printf 'tap Stock\nwait 0.3\n'; done
  printf 'quit\n'
} >"$work/play.txt"
mkdir -p "$work/prefs"
"$binary" --skip-splash --seed 1 --screen "$size@96" --prefs "$work/prefs" \
  --script "$work/play.txt" >/dev/null 2>&1
