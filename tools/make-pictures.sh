#!/usr/bin/env bash
# Renders every row of tools/pictures.tsv from the Twemoji SVG files
# (npm package @twemoji/svg) to a 256 x 256 PNG under data/. A row may draw
# several emoji over each other; the header of pictures.tsv tells how.
# The npm package is installed into tools/.cache/, which git ignores.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
data="$here/../data"
table="$here/pictures.tsv"
size=256
package="@twemoji/svg"
version="15.0.0"
cache="$here/.cache/twemoji"
svgdir="$cache/node_modules/$package"

for tool in npm rsvg-convert; do
    command -v "$tool" >/dev/null || { echo "make-pictures: $tool is not installed" >&2; exit 1; }
done

installed="$(sed -n 's/^ *"version": *"\([^"]*\)".*/\1/p' "$svgdir/package.json" 2>/dev/null || true)"
if [[ "$installed" != "$version" ]]; then
    mkdir -p "$cache"
    npm install --prefix "$cache" --no-save --no-audit --no-fund --no-package-lock \
        "$package@$version" >/dev/null
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

render() {   # render SVG PNG
    mkdir -p "$(dirname "$2")"
    rsvg-convert -w "$size" -h "$size" -f png -o "$2" "$1"
}

# The SVG of one emoji column: one Twemoji file, or several drawn over each
# other (see the header of pictures.tsv). Prints the file's path.
compose() {   # EMOJI PICTURE
    local emoji="$1" picture="$2" part name place x y width
    local -a parts
    IFS='+' read -r -a parts <<< "$emoji"
    if [[ ${#parts[@]} -eq 1 && "$emoji" != *@* ]]; then
        [[ -f "$svgdir/$emoji.svg" ]] || { echo "make-pictures: no Twemoji $emoji for $picture" >&2; return 1; }
        echo "$svgdir/$emoji.svg"
        return
    fi
    local out="$work/composed.svg" first=1
    echo '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 36 36">' > "$out"
    for part in "${parts[@]}"; do
        name="${part%%@*}"
        if [[ "$part" == *@* ]]; then
            place="${part#*@}"
        elif [[ $first -eq 1 ]]; then
            place="0,0,36"
        else
            place="18,18,18"   # a badge in the lower right quarter
        fi
        IFS=',' read -r x y width <<< "$place"
        [[ -f "$svgdir/$name.svg" ]] || { echo "make-pictures: no Twemoji $name for $picture" >&2; return 1; }
        # The emoji's own <svg> becomes a nested one, placed and sized.
        sed -E "1s/<svg[^>]*(viewBox=\"[^\"]*\")[^>]*>/<svg x=\"$x\" y=\"$y\" width=\"$width\" height=\"$width\" \1>/" \
            "$svgdir/$name.svg" >> "$out"
        echo >> "$out"
        first=0
    done
    echo '</svg>' >> "$out"
    echo "$out"
}

count=0
while IFS=$'\t' read -r picture emoji set _; do
    [[ -z "$picture" || "$picture" == \#* || "$picture" == picture ]] && continue
    svg="$(compose "$emoji" "$picture")"
    render "$svg" "$data/$picture.png"
    if [[ -n "${set:-}" ]]; then
        cp "$data/$picture.png" "$data/$(dirname "$picture")/$set.png"
    fi
    count=$((count + 1))
done < "$table"

echo "make-pictures: $count pictures from $package $version"
