#!/usr/bin/env bash
# Makes all packaged data under data/: the font, the pictures, the letter
# and syllable recordings and the effect sounds; then the contact sheet of
# the pictures, docs/pictures.png. See data/CREDITS.md.
#
# Needs the Debian packages fonts-sil-andika, librsvg2-bin, festival,
# festvox-ru, praat, python3-numpy, python3-scipy, espeak-ng, sox,
# imagemagick and jq, and npm (for the npm package @twemoji/svg):
# tools/deps.sh data installs them.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

"$here/make-font.sh"
"$here/make-pictures.sh"
"$here/make-sounds.sh"
"$here/make-effects.sh"
"$here/make-contact-sheet.sh"
