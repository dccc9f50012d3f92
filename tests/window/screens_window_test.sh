#!/usr/bin/env bash
# The screens around the board in the window, on a phone-shaped and on a wide screen: the
# start screen (with and without the rate-me prompt), the settings panel, the language list,
# the statistics panel, the reset confirmation, the quit question, the pause, the tutorial
# and the result screen of a won game, each checked in a screenshot for its box, its
# readable labels, text kept inside its box and the whole bottom menu (which the pause
# hides and the result screen slides away); then the panels in the other scripts.
#
#   screens_test.sh UPTURN_BINARY      exit 0 pass, 1 fail, 77 skipped (no Xvfb)
set -u
binary=${1:?usage: screens_test.sh UPTURN_BINARY}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb.sh"
# Fifty short runs: no leak check, and so no slow unwinding at each allocation.
export ASAN_OPTIONS="${ASAN_OPTIONS}:detect_leaks=0:fast_unwind_on_malloc=1"

begin_window_test

start_xvfb 1600x1000 || exit 1

printf 'wait 1.5\n' >"$work/start.txt"
printf 'tap SettingsButton\nwait 1\n' >"$work/settings.txt"
printf 'tap StatsButton\nwait 1\n' >"$work/stats.txt"
printf 'tap SettingsButton\nwait 1\ntap LanguageButton\nwait 1\n' >"$work/language.txt"
printf 'tap StatsButton\nwait 1\ntap ResetStatsButton\nwait 1\n' >"$work/reset.txt"
printf 'key back\nwait 1\n' >"$work/quit.txt"
printf 'tap PlayButton\nwait 2.5\ntap PauseButton\nwait 1\n' >"$work/pause.txt"
printf 'tap HowToPlayButton\nwait 1\n' >"$work/tuto.txt"
printf 'wait 1.5\n' >"$work/rateme.txt"
# A saved game one card short of the autocomplete offer, which then plays it out to the win.
printf 'tap ResumeButton\nwait 0.5\ntap clubs_Five\nwait 1\ntap AutocompleteButton\nwait 5\n' \
  >"$work/result.txt"

# A player with a few finished games: every statistics label has a value to show.
cat >"$work/record.json" <<'JSON'
{"Stat1card": "{\"winCount\":3,\"loseCount\":1,\"totalPlayTime\":750.0,\"bestTime\":150.0,\"bestScore\":4210,\"totalScore\":11500,\"bestMove\":98,\"totalMove\":330,\"bestStreak\":3,\"currStreak\":0}"}
JSON
# The fifth finished game: the start screen offers the rate-me prompt.
cat >"$work/record5.json" <<'JSON'
{"Stat1card": "{\"winCount\":3,\"loseCount\":2,\"totalPlayTime\":750.0,\"bestTime\":150.0,\"bestScore\":4210,\"totalScore\":11500,\"bestMove\":98,\"totalMove\":330,\"bestStreak\":3,\"currStreak\":0}"}
JSON

failed=0
# One screenshot: SHAPE-NAME SCREEN VIEW LOCALE. A letter that no installed font draws is
# reported by the game as it draws; that is a failure here as much as a wrong picture.
shoot() {
  local name=$1 screen=$2 view=$3 locale=$4
  local prefs="$work/prefs-$name-$view"
  # Not a first start, so that the tutorial stays away; four finished games, so that the
  # rate-me prompt does too, but for its own view.
  local record="$work/record.json"
  [ "$view" = rateme ] && record="$work/record5.json"
  mkdir -p "$prefs"
  if [ "$view" = result ]; then cp "$here/near_won_game.json" "$prefs/game.json"; fi
  python3 - "$record" "$locale" >"$prefs/prefs.json" <<'PY'
import json, sys
store = json.load(open(sys.argv[1]))
store["Locale"] = sys.argv[2]
print(json.dumps(store))
PY
  local shot="$work/$name-$view.png"
  # A store page, as a packaged game has: without one the rate-me prompt is never shown.
  timeout 60 "$binary" --skip-splash --seed 1 --screen "$screen" --prefs "$prefs" \
    --store-url https://example.org/upturn \
    --script "$work/$view.txt" --screenshot "$shot" >"$work/out.txt" 2>"$work/err.txt"
  local status=$?
  if [ "$status" -ne 0 ] || [ ! -s "$shot" ]; then
    echo "FAIL: $name $view: upturn exited with $status"
    cat "$work/out.txt" "$work/err.txt"
    failed=1
    return
  fi
  if grep -F "no installed font has a glyph" "$work/err.txt"; then
    echo "FAIL: $name $view: letters drawn as missing-glyph boxes"
    failed=1
  fi
  if [ -n "${UPTURN_KEEP_SCREENSHOTS:-}" ]; then
    mkdir -p "$UPTURN_KEEP_SCREENSHOTS" && cp "$shot" "$UPTURN_KEEP_SCREENSHOTS/"
  fi
  if ! python3 "$here/check_panels.py" "$shot" "$view" "$screen"; then
    keep="${TMPDIR:-/tmp}/upturn_screens_$name-$view.png"
    cp "$shot" "$keep" && echo "The screenshot is kept at $keep"
    failed=1
  fi
}

for shape in phone:1080x1920@480 wide:1920x1080@96; do
  for view in start settings language stats reset quit pause tuto rateme result; do
    shoot "${shape%%:*}" "${shape#*:}" "$view" en
  done
done
# Every script the game writes in, on the phone: Korean, Japanese, Cyrillic, Turkish, and
# German, whose long words must shrink to their boxes.
for locale in kr jp ru de tr; do
  for view in settings language stats quit tuto result; do
    shoot "phone-$locale" 1080x1920@480 "$view" "$locale"
  done
done
exit $failed
