#!/usr/bin/env bash
# Makes the browser's recordings: every WAV file under data/ as an MP3 beside the
# others under OUT (same path, .mp3). MP3 is the one compressed format that every
# current browser decodes (Opus and Vorbis are not played by older Safari, AAC
# needs a licensed encoder); lame's VBR at -V 4 keeps speech clear at a tenth of
# the size. Only files whose WAV is newer than their MP3 are made again.
#   tools/web-sounds.sh OUT      (needs tools/deps.sh web for lame)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:?usage: tools/web-sounds.sh OUT}
command -v lame >/dev/null || { echo "lame is missing: run tools/deps.sh web" >&2; exit 1; }

convert_one() {
  local wav=$1 out=$2
  local mp3="$out/${wav#data/}"
  mp3="${mp3%.wav}.mp3"
  [ "$mp3" -nt "$wav" ] && return 0
  mkdir -p "$(dirname "$mp3")"
  lame --quiet --noreplaygain -V 4 --resample 44.1 -m m "$wav" "$mp3.part" && mv "$mp3.part" "$mp3"
}
export -f convert_one
find data -name '*.wav' -print0 | xargs -0 -P "$(nproc)" -I{} bash -c 'convert_one "$1" "$2"' _ {} "$out"
