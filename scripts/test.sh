#!/usr/bin/env bash
# Builds everything and runs every test.
#   --sanitize  under ASan and UBSan
#   --clang     built with clang++ in Release
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$(bash scripts/build.sh "$@" | tail -n 1)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
echo "Running the tests of $dir/ ..." >&2
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"
