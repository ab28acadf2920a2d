#!/usr/bin/env bash
# The game's first voice, kept to compare with: speaks every letter and
# syllable recording with espeak-ng (Russian voice), a formant synthesiser,
# into OUT as mono 16-bit WAV. tools/make-sounds.sh --voice espeak runs it
# and levels the files as it levels festival's.
#   tools/voice/espeak-voice.sh OUT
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
set -euo pipefail

out="${1:?usage: espeak-voice.sh OUT}"

for tool in espeak-ng sox; do
    command -v "$tool" >/dev/null || { echo "make-sounds: $tool is not installed" >&2; exit 1; }
done

# Voice and speed. 120 words a minute keeps short syllables clear.
voice=ru
speed=120
slow=100

# Consonants in the game's order; a consonant's position is its number
# in the syllable file names (б is 0, й is 6, щ is 20).
consonants=(б в г д ж з й к л м н п р с т ф х ц ч ш щ)
vowels=(а е ё и о у ы э ю я)

# How each consonant sounds on its own, in espeak-ng phonemes. Consonants
# that can be held are held (ммм, ссс); stops and ч cannot, so they are
# said with a short neutral vowel that is cut off after stop_len seconds.
# н is treated like a stop: the voice makes a held "n" far too short.
declare -A sound=(
    [б]="b@"  [в]="vvv"  [г]="g@"  [д]="d@"  [ж]="ZZZ"  [з]="zzz"  [й]="jjjj"
    [к]="k@"  [л]="lllll" [м]="mmm" [н]="n@" [п]="p@"   [р]="rrr"  [с]="sss"
    [т]="t@"  [ф]="fff"  [х]="xxx" [ц]="tsss" [ч]="tS;@" [ш]="SSS" [щ]="S;S;S;"
)
stop_len=0.16

# Vowels in phonemes, stressed. Read as text, "а", "и", "о" and "у" are
# taken for conjunctions and prepositions and said far too short.
declare -A vowel_sound=(
    [а]="'A" [е]="j'e" [ё]="j'8" [и]="'i:" [о]="'o"
    [у]="'u:" [ы]="'y" [э]="'E" [ю]="'ju" [я]="'ja"
)

# Vowels that the syllable player leaves out in consonant-vowel mode.
declare -A left_out=(
    [ж]="ы э ю я" [х]="ы э ю я" [ч]="ы э ю я" [ш]="ы э ю я" [щ]="ы э ю я"
    [ц]="ё э ю я"
    [й]="ё и у ы э ю я"
)

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# file name part of a vowel: ё is written "ее"
vowel_name() { if [[ "$1" == ё ]]; then echo ее; else echo "$1"; fi; }

# say NAME INPUT [SPEED [CUT]]
# INPUT is Russian text or espeak-ng phonemes in [[...]]. CUT, if given,
# keeps only that many seconds of the trimmed sound.
say() {
    local name="$1" input="$2" rate="${3:-$speed}" cut="${4:-}"
    local dest="$out/$name.wav"
    mkdir -p "$(dirname "$dest")"

    espeak-ng -v "$voice" -s "$rate" -w "$work/raw.wav" "$input"

    # Trim the silence at both ends, resample, and cut if asked.
    local effects=(silence 1 0.005 1% reverse silence 1 0.005 1% reverse)
    [[ -n "$cut" ]] && effects+=(trim 0 "$cut" fade t 0 -0 0.06)
    sox -D -R "$work/raw.wav" -r 44100 -c 1 -b 16 "$work/trimmed.wav" \
        "${effects[@]}" rate -v 44100

    mv "$work/trimmed.wav" "$dest"
}

# Russian text -> phonemes for the syllables. espeak-ng puts a short
# vowel before a word-initial р ("@-r'A"); that is dropped, so that
# "ра" is not heard as "эра".
syllable_input() {
    local ph
    ph="$(espeak-ng -v "$voice" -q -x "$1" | tr -d '[:space:]')"
    if [[ "$ph" == @-* ]]; then
        echo "[[${ph#@-}]]"
    else
        echo "$1"
    fi
}


# Single consonants, heard as their sounds.
for c in "${consonants[@]}"; do
    case "${sound[$c]}" in
        *@) say "alphabet/$c" "[[${sound[$c]}]]" "$speed" "$stop_len" ;;
        *)  say "alphabet/$c" "[[${sound[$c]}]]" ;;
    esac
done
# й as typed or dragged: the same sound under its own name.
cp "$out/alphabet/й.wav" "$out/alphabet/ии.wav"

# Signs have no sound of their own; they are read by name.
say "alphabet/ь" "мягкий знак"
say "alphabet/ъ" "твёрдый знак"

# Vowels: short for joining, slow for a single letter; vowel + й.
for v in "${vowels[@]}"; do
    n="$(vowel_name "$v")"
    say "alphabet/$n" "[[${vowel_sound[$v]}]]"
    # slow and held: lengthen the vowel (":" after it)
    say "alphabet/vowels/$n" "[[${vowel_sound[$v]%:}:]]" "$slow"
    say "alphabet/6/6_$n" "$(syllable_input "${v}й")"
done

# Consonant-vowel syllables offered by the syllable player.
for i in "${!consonants[@]}"; do
    c="${consonants[$i]}"
    for v in "${vowels[@]}"; do
        [[ " ${left_out[$c]:-} " == *" $v "* ]] && continue
        say "ConsonantVowelRus/${i}_$(vowel_name "$v")" "$(syllable_input "$c$v")"
    done
done

