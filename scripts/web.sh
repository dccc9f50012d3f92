#!/usr/bin/env bash
# Builds the browser version and serves it on this machine for a developer to open.
#   scripts/web.sh [PORT]      (default 8080; the address is printed once it listens)
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$(bash scripts/build.sh --web upturn upturn_web_picture_files upturn_web_compressed | tail -n 1)
echo "The page is in $dir/site/ (any static server can serve it). Serving it at:" >&2
exec node web/tools/static_server.mjs "$dir/site" "${1:-8080}"
