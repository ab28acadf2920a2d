#!/usr/bin/env bash
# Makes every letter and syllable recording of the game under
# data/Sounds/LetterSounds/ as mono 16-bit WAV at 44100 Hz, all at one
# loudness (BS.1770 integrated, -20 LUFS, true peak under -1 dBFS), silence
# trimmed, with short fades.
#
#   tools/make-sounds.sh                     festival's Russian voice (festvox-ru),
#                                            reshaped with Praat: tools/voice/festival_voice.py
#   tools/make-sounds.sh --voice espeak      the first voice, espeak-ng: tools/voice/espeak-voice.sh
#   tools/make-sounds.sh --out DIR ...       into DIR instead (tools/voice-report compares two)
#
# Names (all relative to data/, ".wav" added):
#   Sounds/LetterSounds/alphabet/<consonant>    the consonant's sound (й too)
#   Sounds/LetterSounds/alphabet/ии             the sound of й, typed or dragged
#   Sounds/LetterSounds/alphabet/<vowel>        short vowel, also the first half
#                                               of a vowel-consonant syllable
#   Sounds/LetterSounds/alphabet/vowels/<vowel> the vowel said slowly and clearly
#   Sounds/LetterSounds/alphabet/6/6_<vowel>    vowel + й (ай, ей ... яй)
#   Sounds/LetterSounds/alphabet/ь, ъ           the sign's name (it has no sound)
#   Sounds/LetterSounds/ConsonantVowelRus/<n>_<vowel>
#                                               consonant number n + vowel (ба ...)
# A vowel is written in lower case, and ё is always written "ее".
#
# festival says every one of them; espeak-ng is needed only for --voice espeak.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="$here/../data/Sounds/LetterSounds"
voice=festival
while [ $# -gt 0 ]; do
    case "$1" in
        --voice) voice="$2"; shift 2 ;;
        --out) out="$2"; shift 2 ;;
        *) echo "usage: $0 [--voice festival|espeak] [--out DIR]" >&2; exit 2 ;;
    esac
done

# The loudness every recording is brought to; tools/make-effects.sh levels
# the effects to the same.
target_lufs=-20

case "$voice" in
    festival) tools=(festival praat /usr/bin/python3) ;;
    espeak) tools=(espeak-ng sox /usr/bin/python3) ;;
    *) echo "make-sounds: no voice '$voice' (festival or espeak)" >&2; exit 2 ;;
esac
for tool in "${tools[@]}"; do
    command -v "$tool" >/dev/null || { echo "make-sounds: $tool is missing: run tools/deps.sh data" >&2; exit 1; }
done

rm -rf "$out"
mkdir -p "$out"
if [ "$voice" = festival ]; then
    cache="$here/.cache/festival"
    rm -rf "$cache"
    "$here/voice/festival_voice.py" "$(cd "$out" && pwd)" "$cache"
else
    "$here/voice/espeak-voice.sh" "$out"
fi
# й as typed or dragged: the same sound under its own name.
cp "$out/alphabet/й.wav" "$out/alphabet/ии.wav"

find "$out" -name '*.wav' -print0 | xargs -0 -n 40 -P 4 "$here/voice/level.py" "$target_lufs"
echo "make-sounds: $(find "$out" -name '*.wav' | wc -l) recordings ($voice) in $out"
