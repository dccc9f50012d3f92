#!/usr/bin/env bash
# The browser test: the built page in Debian's Chromium, driven by Playwright.
#   web_test.sh SITE_DIR UPTURN_BINARY basics|win|damage|languages    exit 0 pass, 1 fail, 77 skipped
# The headless binary finds a deal that a tapping player wins; the page then plays it by touch.
set -u
site=${1:?usage: web_test.sh SITE_DIR UPTURN_BINARY}
binary=${2:?usage: web_test.sh SITE_DIR UPTURN_BINARY PART}
part=${3:?usage: web_test.sh SITE_DIR UPTURN_BINARY PART}
here=$(cd "$(dirname "$0")" && pwd)
if [ ! -f "$site/index.html" ] || [ ! -f "$site/upturn.wasm" ]; then
  echo "SKIP: the browser build is not in $site (scripts/build.sh --web builds it)"
  exit 77
fi
if ! command -v npm >/dev/null; then
  echo "FAIL: npm is missing (sudo apt-get install -y npm)"
  exit 1
fi
# The browser tests run side by side: one installs while the other waits for it.
if ! (cd "$here" && flock .npm-install.lock bash -c \
      '[ -f node_modules/playwright-core/lib/bootstrap.js ] || npm ci --no-audit --no-fund --loglevel=error'); then
  echo "FAIL: npm could not install playwright-core"; exit 1
fi
exec node "$here/browser_test.mjs" "$site" "$here/../window/check_board.py" "$binary" "$part"
