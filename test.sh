#!/usr/bin/env bash
# Builds with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test,
# once built by GCC and once by clang (the compiler of the browser build), then
# each fuzzer for a short while; builds the release game as ./play.sh does; then
# builds the game for the browser and plays it in Debian's Chromium (tests/web).
# The screenshot tests draw into a virtual display.
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh build
cmake --preset debug >/dev/null
cmake --build --preset debug
cmake --preset clang >/dev/null
cmake --build --preset clang
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
# The optimised build that ./play.sh starts: GCC warns differently at -O3.
cmake --preset release >/dev/null
cmake --build --preset release
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Leaks inside the graphics driver's own libraries only; a leak of ours still fails.
export LSAN_OPTIONS="suppressions=$PWD/tests/leak-suppressions.txt"
for preset in debug clang; do
  xvfb-run -a -s "-screen 0 1280x800x24" ctest --preset "$preset" -j"$(nproc)" "$@"
done
# Each fuzzer for 20 seconds, all at once, over seeds made from the packaged files.
tests/fuzz/run.sh 20

# The browser build, played headless through Playwright against the page served on localhost
# (the menu's sun on the compositor among it).
tools/deps.sh web
cmake --preset web >/dev/null
cmake --build --preset web
tools/web-site.sh build/web >/dev/null
node --test tests/web/browser.test.js tests/web/delivery.test.js tests/web/scenery.test.js
# A hidden page stops the game's clock and its sound (Chromium through puppeteer-core);
# then one visit played the same in Chromium, Firefox ESR and WebKitGTK (which needs a display).
node --test tests/web/lifecycle.test.js
xvfb-run -a -s "-screen 0 1280x800x24" node --test tests/web/engines.test.js
node --test tests/web/voice.test.js
