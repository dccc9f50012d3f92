#!/usr/bin/env bash
# Builds everything and runs every test.
#   --sanitize  under ASan and UBSan
#   --clang     built with clang++ in Release
# The plain run also builds the browser version, which its browser test plays.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$(bash scripts/build.sh "$@" | tail -n 1)
if [ $# -eq 0 ]; then bash scripts/build.sh --web upturn upturn_web_picture_files upturn_web_compressed >/dev/null; fi
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
echo "Running the tests of $dir/ ..." >&2
ctest --test-dir "$dir" --output-on-failure -j "${UPTURN_JOBS:-$(nproc)}"
