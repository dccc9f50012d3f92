#!/usr/bin/env bash
# Builds the game alone (no tests, no benchmarks) and starts it in a window; extra
# arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$(bash scripts/build.sh upturn | tail -n 1)
exec "./$dir/upturn" "$@"
