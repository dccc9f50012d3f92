#!/usr/bin/env bash
# `cmake --install` into a temporary prefix gives a game that a desktop and a packager
# accept: the prefix is moved elsewhere (so nothing can lean on the build or source
# paths), the game starts headless from there, its data folder is the one beside it, and
# the desktop file, metainfo and manual page pass their validators.
#   install_test.sh BUILD_DIR
set -euo pipefail
build=$1
app_id=io.upturn.Upturn
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/staged" >"$work/install.log" || {
  cat "$work/install.log" >&2
  fail "cmake --install"
}
mv "$work/staged" "$work/prefix"
p=$work/prefix

for f in bin/upturn share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml \
  share/man/man6/upturn.6 share/doc/upturn/LICENSE; do
  [ -f "$p/$f" ] || fail "$f is not installed"
done
[ -d "$p/share/upturn" ] || fail "the data folder share/upturn is not installed"

# Icons: every usual size, a PNG of exactly that size, named as the desktop file says.
icon=$(sed -n 's/^Icon=//p' "$p/share/applications/$app_id.desktop")
[ "$icon" = "$app_id" ] || fail "the desktop file names icon '$icon'"
python3 - "$p/share/icons/hicolor" "$icon" <<'PY' || fail "icons"
import struct, sys, pathlib
root, name = pathlib.Path(sys.argv[1]), sys.argv[2]
for size in (16, 22, 24, 32, 48, 64, 128, 256, 512):
    f = root / f"{size}x{size}" / "apps" / f"{name}.png"
    data = f.read_bytes()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", f"{f} is not a PNG"
    w, h = struct.unpack(">II", data[16:24])
    assert (w, h) == (size, size), f"{f} is {w}x{h}"
PY

# The validators, each silent on success.
desktop-file-validate "$p/share/applications/$app_id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$p/share/metainfo/$app_id.metainfo.xml" >"$work/as.log" 2>&1 || {
  cat "$work/as.log" >&2
  fail "appstreamcli validate"
}
warnings=$(man --warnings -l "$p/share/man/man6/upturn.6" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man --warnings: $warnings"
grep -q "<project_license>MIT</project_license>" "$p/share/metainfo/$app_id.metainfo.xml" &&
  head -1 "$p/share/doc/upturn/LICENSE" | grep -q "^MIT License" ||
  fail "the metainfo and LICENSE disagree on the licence"
# The menu and the software centre read in every language the game speaks (the desktop's
# codes: "ja" and "ko" where the game's files say "jp" and "kr").
for lang in fr de es tr id it ja ko pt ru; do
  for key in GenericName Comment Keywords; do
    grep -q "^$key\[$lang\]=" "$p/share/applications/$app_id.desktop" ||
      fail "the desktop file has no $key[$lang]"
  done
  for tag in summary p li; do
    grep -q "<$tag xml:lang=\"$lang\">" "$p/share/metainfo/$app_id.metainfo.xml" ||
      fail "the metainfo has no $tag in $lang"
  done
done
# Software centres tell a player without a mouse that the game can be played.
grep -q "<control>keyboard</control>" "$p/share/metainfo/$app_id.metainfo.xml" ||
  fail "the metainfo does not declare keyboard control"

# The installed game starts headless, from another folder, and reaches the board.
run() {  # run BINARY: prints the state lines; stderr into $work/err
  (cd "$work" && HOME="$work/home" XDG_DATA_HOME= "$1" --headless --prefs "$work/prefs" \
    --seed 7 <<<$'wait 4\nstate\nquit' 2>"$work/err")
}
out=$(run "$p/bin/upturn") || { cat "$work/err" >&2; fail "the installed game did not run"; }
grep -q '"scene": *"Game"' <<<"$out" || fail "the installed game did not reach the board: $out"
! grep -q "Game data not found" "$work/err" || fail "$(cat "$work/err")"

# Its data comes from beside the binary, not from the source tree: without the installed
# data folder it says so and does not start (status 1, as the manual page says), although
# the source tree is still there.
cp -a "$p" "$work/bare"
rm -rf "$work/bare/share/upturn"
status=0
bare_out=$(run "$work/bare/bin/upturn") || status=$?
[ "$status" -eq 1 ] || fail "without its data folder the game exited with $status, not 1"
[ -z "$bare_out" ] || fail "without its data folder the game ran: $bare_out"
grep -q "^upturn: Game data not found in $work/bare/share/upturn" "$work/err" ||
  fail "the game did not look for its data beside itself: $(cat "$work/err")"
echo "install test passed"
