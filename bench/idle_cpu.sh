#!/usr/bin/env bash
# Measures the CPU an idle, dealt game costs in the window: deals under a virtual X server,
# then reads the process's CPU time over SECONDS (default 10) of no input.
#
#   bench/idle_cpu.sh UPTURN_BINARY [SECONDS] [moved]
#
# With "moved", one card is played after the deal (the jack of hearts onto the queen of
# spades in the deal of seed 1), so the match timer runs and redraws its label each second.
set -eu
binary=${1:?usage: idle_cpu.sh UPTURN_BINARY [SECONDS] [moved]}
seconds=${2:-10}
moved=${3:-}
command -v Xvfb >/dev/null || { echo "Xvfb is not installed"; exit 77; }

work=$(mktemp -d)
xvfb_pid= game_pid=
cleanup() {
  for pid in $game_pid $xvfb_pid; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"

settle=4
{
  echo "tap PlayButton"
  echo "wait 3"
  [ "$moved" = moved ] && echo "drag hearts_Jack Tableau4"
  echo "wait $((settle + seconds + 5))"
} >"$work/script.txt"
"$binary" --skip-splash --seed 1 --prefs "$work/prefs" --script "$work/script.txt" \
  >/dev/null 2>"$work/err.txt" &
game_pid=$!
sleep "$settle"  # start-up, the deal and its animation

# Nanoseconds on a CPU, summed over the process's threads (the GL driver may run its own).
cpu_ns() { cat /proc/"$game_pid"/task/*/schedstat | awk '{ns += $1} END {printf "%.0f", ns}'; }
before=$(cpu_ns)
start=$(date +%s.%N)
sleep "$seconds"
after=$(cpu_ns)
end=$(date +%s.%N)
awk -v ns=$((after - before)) -v s="$start" -v e="$end" \
  'BEGIN { cpu = ns / 1e9; wall = e - s;
           printf "idle dealt game: %.4f s CPU over %.1f s = %.3f %% of one core\n", cpu, wall, 100 * cpu / wall }'
