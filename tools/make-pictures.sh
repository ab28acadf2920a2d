#!/usr/bin/env bash
# Renders every row of tools/pictures.tsv from the Twemoji SVG files
# (npm package @twemoji/svg) to a 256 x 256 PNG under data/.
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

render() {   # render SVG PNG
    mkdir -p "$(dirname "$2")"
    rsvg-convert -w "$size" -h "$size" -f png -o "$2" "$1"
}

count=0
while IFS=$'\t' read -r picture emoji set _; do
    [[ -z "$picture" || "$picture" == \#* || "$picture" == picture ]] && continue
    svg="$svgdir/$emoji.svg"
    if [[ ! -f "$svg" ]]; then
        echo "make-pictures: no Twemoji $emoji for $picture" >&2
        exit 1
    fi
    render "$svg" "$data/$picture.png"
    if [[ -n "${set:-}" ]]; then
        cp "$data/$picture.png" "$data/$(dirname "$picture")/$set.png"
    fi
    count=$((count + 1))
done < "$table"

echo "make-pictures: $count pictures from $package $version"
