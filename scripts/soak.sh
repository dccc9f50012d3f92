#!/usr/bin/env bash
# The input-storm soak, not part of the normal run: scripts/soak.sh [--sanitize] [STORMS]
# [SHARDS]. Builds, then plays STORMS seeded storms (default 10000) in SHARDS processes
# (default 4), each on its own range of seeds, once with the pointer alone and once with the
# desktop's keys mixed in, and reports how many ran and how many failed.
set -euo pipefail
cd "$(dirname "$0")/.."
flags=()
if [ "${1:-}" = "--sanitize" ]; then
  flags+=(--sanitize)
  shift
fi
storms=${1:-10000}
shards=${2:-4}
dir=$(bash scripts/build.sh "${flags[@]}" | tail -n 1)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
logs=$(mktemp -d)
each=$(((storms + shards - 1) / shards))
status=0
for keys in 0 1; do
  pids=()
  for ((i = 0; i < shards; i++)); do
    first=$((1 + i * each))
    count=$((storms - i * each < each ? storms - i * each : each))
    [ "$count" -gt 0 ] || break
    UPTURN_STORM_GAMES=$count UPTURN_STORM_FIRST_SEED=$first UPTURN_STORM_KEYS=$keys \
      "$dir/game_tests" --gtest_filter='InputStorm.*' >"$logs/$keys.$i.log" 2>&1 &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || status=1; done
  what=$([ "$keys" = 1 ] && echo "with keys" || echo "pointer only")
  grep -h '^input storm:' "$logs"/"$keys".*.log
  awk -v what="$what" '/^input storm:/ { n += $3; f += $(NF - 1) } END {
    printf "soak (%s): %d storms played, %d failed\n", what, n, f }' "$logs"/"$keys".*.log
done
if [ "$status" -ne 0 ]; then
  grep -h -A12 'Failure' "$logs"/*.log | head -60
  echo "soak: FAILED (logs in $logs)"
  exit 1
fi
rm -rf "$logs"
