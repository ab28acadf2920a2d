#!/usr/bin/env bash
# Installs the Debian packages that a step needs, only those that are missing.
#   tools/deps.sh build   what building, playing and testing need
#   tools/deps.sh data    what tools/make-data.sh needs to remake data/
#   tools/deps.sh web     what ./web.sh and the browser test need: emscripten, lame, chromium, node,
#                         and the test's npm packages (tests/web, from its lock file)
set -euo pipefail

build_packages=(
  cmake ninja-build g++ pkg-config
  clang libclang-rt-dev  # test.sh's second build, with clang's sanitizer runtimes
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libx11-dev
  nlohmann-json3-dev libgtest-dev libbenchmark-dev
  libsqlite3-dev sqlite3  # the record of play, and a look into it
  xvfb xauth
)
data_packages=(
  espeak-ng sox librsvg2-bin imagemagick jq fonts-sil-andika npm
  festival festvox-ru praat  # the voice: festival speaks, Praat reshapes the pitch and lengthens vowels
  python3-numpy python3-scipy python3-matplotlib lame  # tools/voice-report and its spectrograms
  python3-fonttools python3-brotli  # the browser's WOFF2 font (tools/subset-font.py)
)
web_packages=(emscripten lame librsvg2-bin python3 chromium npm
  python3-brotli  # tools/web-site.sh compresses the site ahead of serving it
  firefox-esr webkit2gtk-driver  # the browser test runs in every engine: Firefox over WebDriver BiDi, WebKitGTK through its driver
  pulseaudio)  # a silent sound server for Firefox, which keeps its audio suspended without an output device

case "${1:-build}" in
  build) wanted=("${build_packages[@]}") ;;
  data) wanted=("${data_packages[@]}") ;;
  web) wanted=("${web_packages[@]}") ;;
  *) echo "usage: $0 [build|data|web]" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
  # A Node.js installed outside Debian brings its own npm, which Debian's npm package would conflict with.
  [[ "$package" == npm ]] && command -v npm >/dev/null 2>&1 && continue
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done

# The browser test's driver, exactly as its lock file has it, into tests/web/node_modules.
install_npm_packages() {
  [ "${1:-}" = web ] || return 0
  local folder tests_web
  folder="$(cd "$(dirname "$0")/.." && pwd)"
  tests_web="$folder/tests/web"
  [ "$tests_web/node_modules/.package-lock.json" -nt "$tests_web/package-lock.json" ] && return 0
  npm ci --prefix "$tests_web" --no-audit --no-fund --loglevel=error
}

if [ ${#missing[@]} -eq 0 ]; then
  install_npm_packages "${1:-build}"
  exit 0
fi

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "These Debian packages are missing and I can't install them without root or sudo:" >&2
  echo "  ${missing[*]}" >&2
  echo "Install them with: apt-get install ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
install_npm_packages "${1:-build}"
