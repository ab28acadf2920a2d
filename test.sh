#!/usr/bin/env bash
# Builds with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
# The screenshot tests draw into a virtual display.
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh build
cmake --preset debug >/dev/null
cmake --build --preset debug
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
xvfb-run -a -s "-screen 0 1280x800x24" ctest --preset debug -j"$(nproc)" "$@"
