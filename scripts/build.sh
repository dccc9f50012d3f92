#!/usr/bin/env bash
# Configures and builds; prints the build folder as its last line on standard output and
# everything else (progress, compiler errors) on standard error.
#   scripts/build.sh [--sanitize] [--clang] [TARGET...]
#     --sanitize  ASan and UBSan, Debug, in build-sanitize/
#     --clang     clang++, Release, in build-clang/
#     --web       the browser build (emscripten), Release, in build-web/; the page in build-web/site/
#     TARGET      build only these targets (default: everything)
# UPTURN_JOBS caps the parallel jobs (default: every core), for a shared machine.
# Warnings are errors here (developers and CI), not in a plain CMake build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh >&2
dir=build
flags=(-DUPTURN_WERROR=ON)
configure=(cmake)
targets=()
for arg in "$@"; do
  case "$arg" in
    --sanitize) dir=build-sanitize; flags+=(-DUPTURN_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug) ;;
    --clang) dir=build-clang; flags+=(-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release) ;;
    --web)
      dir=build-web; flags+=(-DCMAKE_BUILD_TYPE=Release); configure=(emcmake cmake)
      # Debian's emscripten runs its JavaScript tools with modules from Debian's node folder.
      export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}" ;;
    -*) echo "build.sh: unknown option $arg" >&2; exit 2 ;;
    *) targets+=(--target "$arg") ;;
  esac
done

log="$dir/configure.log"
mkdir -p "$dir"
echo "Configuring $dir/ ..." >&2
if ! "${configure[@]}" -S . -B "$dir" -G Ninja "${flags[@]}" >"$log" 2>&1; then
  cat "$log" >&2
  echo "Configuring failed (log: $log)" >&2
  exit 1
fi

# Ninja prints one progress line per step and the full output of a failing command; the
# failures are repeated at the end so that they are not lost in the progress lines.
log="$dir/build.log"
echo "Building ${targets[*]:-everything} in $dir/ ..." >&2
if ! cmake --build "$dir" -j "${UPTURN_JOBS:-$(nproc)}" "${targets[@]}" 2>&1 | tee "$log" >&2; then
  echo >&2
  echo "Build failed. The compiler's errors:" >&2
  awk '/^FAILED:/ {show = 1} /^\[[0-9]+\/[0-9]+\]/ {show = 0} show' "$log" >&2
  echo "(full log: $log)" >&2
  exit 1
fi
echo "$dir"
