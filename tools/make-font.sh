#!/usr/bin/env bash
# Copies the Andika font (Debian package fonts-sil-andika) into data/fonts/,
# cuts the browser's WOFF2 subset of it (tools/subset-font.py) and writes its licence, the SIL Open Font License 1.1, to data/licenses/.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
data="$here/../data"
src=/usr/share/fonts/truetype/andika
copyright=/usr/share/doc/fonts-sil-andika/copyright

if [[ ! -f "$src/Andika-Regular.ttf" || ! -f "$copyright" ]]; then
    echo "make-font: install the Debian package fonts-sil-andika first" >&2
    exit 1
fi

mkdir -p "$data/fonts" "$data/licenses"
for face in Regular Bold; do
    if [[ -f "$src/Andika-$face.ttf" ]]; then
        install -m 644 "$src/Andika-$face.ttf" "$data/fonts/Andika-$face.ttf"
    fi
done
# The browser's copy: only the letters the game shows, about 30 KB instead of 650, under a
# name of its own (the licence reserves "Andika" for the unchanged font).
"$here/subset-font.py" "$data/fonts/Andika-Regular.ttf" "$data/fonts/ChitaykaLetters-Regular.woff2"

# The licence text is the last stanza of the Debian copyright file
# ("License: OFL-1.1-RFN" followed by lines indented by one blank,
# where a lone "." stands for an empty line).
{
    echo "Andika font (data/fonts/Andika-*.ttf)"
    echo "Taken from the Debian package fonts-sil-andika $(dpkg-query -W -f='${Version}' fonts-sil-andika 2>/dev/null || echo '')"
    echo
    awk '
        /^License: OFL-1.1-RFN[[:space:]]*$/ { body = 1; next }
        body && /^ / { line = substr($0, 2); if (line == ".") line = ""; print line; next }
        body && !/^ / { body = 0 }
    ' "$copyright"
} > "$data/licenses/Andika-OFL.txt"

if ! grep -q "SIL OPEN FONT LICENSE Version 1.1" "$data/licenses/Andika-OFL.txt"; then
    echo "make-font: could not find the OFL text in $copyright" >&2
    exit 1
fi
echo "make-font: $(ls "$data/fonts" | tr '\n' ' ')"
