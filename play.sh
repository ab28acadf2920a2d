#!/usr/bin/env bash
# Builds the release game and starts it; arguments go to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh build
cmake --preset release >/dev/null
cmake --build --preset release
exec build/release/chitayka "$@"
