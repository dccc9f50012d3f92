# Sourced by the window tests (after setting $here to their folder).
#
# System libraries (D-Bus, fontconfig, a graphics driver loaded at run time) keep a few
# allocations for the life of the process; in a sanitizer build they would fail the tests
# for code that is not ours. lsan.supp names them, and leak checking stays on for the rest.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$here/lsan.supp:print_suppressions=0"
# System libraries have no frame pointers: the slow unwinder follows their stacks up to
# the functions the suppressions name.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0"

# begin_window_test [TOOL...] skips the test (exit 77) unless Xvfb and each tool are
# installed, makes the test's folder $work, and at exit stops what the test started (its own
# stop_extra, when it has one), every Xvfb of start_xvfb, and removes $work.
begin_window_test() {
  local tool
  for tool in Xvfb "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIP: $tool is not installed"
      exit 77
    fi
  done
  work=$(mktemp -d)
  trap end_window_test EXIT
}
end_window_test() {
  if declare -F stop_extra >/dev/null; then stop_extra; fi
  local pid
  for pid in "${xvfb_pids[@]}"; do
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  rm -rf "$work"
}

# start_xvfb starts a virtual X server of one screen of that size and
# exports DISPLAY; its process is in $xvfb_pid (and added to $xvfb_pids), its log in
# $work/xvfb.log. Needs $work.
#   start_xvfb 1280x1024
xvfb_pids=()
start_xvfb() {
  # Xvfb picks a free display itself and writes its number once it accepts connections.
  rm -f "$work/display"
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  xvfb_pids+=("$xvfb_pid")
  exec 3>&-
  for _ in $(seq 1 100); do
    [ -s "$work/display" ] && break
    if ! kill -0 "$xvfb_pid" 2>/dev/null; then
      echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; return 1
    fi
    sleep 0.1
  done
  if [ ! -s "$work/display" ]; then
    echo "FAIL: Xvfb did not answer"; return 1
  fi
  export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
  unset WAYLAND_DISPLAY
}
