#!/usr/bin/env bash
# Builds the game for the browser into build/web/ and serves it on
# http://localhost:8000 (another port: ./web.sh --port 8080). Open it in a browser;
# after one visit it plays offline, and a tablet can add it to its home screen.
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh build
tools/deps.sh web
cmake --preset web >/dev/null
cmake --build --preset web
tools/web-site.sh build/web
exec python3 tools/serve-web.py build/web "$@"
