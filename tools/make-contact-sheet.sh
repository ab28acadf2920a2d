#!/usr/bin/env bash
# Draws docs/pictures.png: every picture that a child is asked to name, with
# its word under it, grouped by the list that shows it: the make-word list,
# the find-image list and the syllable player's sets. One look at it tells
# whether each picture says its word.
#
#   tools/make-contact-sheet.sh [OUT.png [SIZE]]   SIZE: pixels a picture (96)
#
# Needs the Debian packages imagemagick (montage) and jq.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
data="$here/../data"
out="${1:-$here/../docs/pictures.png}"
size="${2:-96}"
columns=12
font="$data/fonts/Andika-Regular.ttf"
points=$((size / 6 + 1))

for tool in montage jq; do
    command -v "$tool" >/dev/null || { echo "make-contact-sheet: $tool is not installed" >&2; exit 1; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# section TITLE FILE: FILE holds one "picture<TAB>label" line a picture.
section() {
    local title="$1" list="$2" part="$work/part$((++parts)).png"
    local args=()
    while IFS=$'\t' read -r picture label; do
        args+=(-label "$label" "$data/ImagesLetter/$picture.png")
    done < "$list"
    montage -font "$font" -pointsize "$points" -background white \
        -title "$title" "${args[@]}" \
        -tile "${columns}x" -geometry "${size}x${size}+8+6" "$part"
    sections+=("$part")
}

parts=0
sections=()

jq -r '.array[] | [.imageName, .imageWord] | @tsv' "$data/Data/makeWord.json" > "$work/makeword"
section "Собери слово (data/Data/makeWord.json)" "$work/makeword"

jq -r '.array[] | [.imageName, .imageWord] | @tsv' "$data/Data/FindImage.json" > "$work/findimage"
section "Найди картинку (data/Data/FindImage.json)" "$work/findimage"

# The syllable player's sets, in set order, each picture labelled with its
# consonant and the word it stands for.
consonants=(- Б В Г Д Ж З К Л М Н П Р С Т Ф Х Ц Ч Ш Щ)
grep -v '^#' "$here/pictures.tsv" |
    awk -F'\t' '$3 ~ /^[0-9]+_[0-9]+$/ { split($3, at, "_"); print at[1] * 10 + at[2] "\t" $3 "\t" $1 }' |
    sort -n | while IFS=$'\t' read -r _ slot picture; do
        set_number="${slot%_*}"
        printf '%s\t%s\n' "$slot" "${consonants[$set_number]} ${picture#ImagesLetter/}"
    done > "$work/syllables"
section "Слоги: картинки согласных (tools/pictures.tsv, наборы n_i)" "$work/syllables"

mkdir -p "$(dirname "$out")"
# -define png:exclude-chunks keeps the file the same from run to run.
montage -mode concatenate -tile 1x -background white "${sections[@]}" \
    -depth 8 -define png:exclude-chunks=date,time "$out"
echo "make-contact-sheet: $out"
