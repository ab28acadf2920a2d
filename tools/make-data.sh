#!/usr/bin/env bash
# Makes all packaged data under data/: the font, the pictures, the letter
# and syllable recordings and the effect sounds. See data/CREDITS.md.
#
# Needs the Debian packages fonts-sil-andika, librsvg2-bin, espeak-ng and
# sox, and npm (for the npm package @twemoji/svg).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

"$here/make-font.sh"
"$here/make-pictures.sh"
"$here/make-sounds.sh"
"$here/make-effects.sh"
