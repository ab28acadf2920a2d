#!/usr/bin/python3
"""Makes the browser's font: the packaged Andika, renamed, cut down to the letters the game can
show, as WOFF2. Those are the Russian alphabet and printable ASCII, and every other
character that the packaged texts (layouts, word lists) or the program's own strings
use. Debian's python3-fonttools and python3-brotli do the work.

    tools/subset-font.py FONT.ttf OUT.woff2
"""
import json
import pathlib
import re
import sys

from fontTools import subset

ROOT = pathlib.Path(__file__).resolve().parent.parent
ALWAYS = "".join(chr(c) for c in range(0x20, 0x7F)) + "".join(chr(c) for c in range(0x410, 0x450)) + "Ёё«»—–…№"


def strings_in(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for key, item in value.items():
            yield key
            yield from strings_in(item)
    elif isinstance(value, list):
        for item in value:
            yield from strings_in(item)


def letters_used():
    letters = set(ALWAYS)
    for path in sorted((ROOT / "data").glob("*/**/*.json")):
        for text in strings_in(json.loads(path.read_text(encoding="utf-8"))):
            letters.update(text)
    # The program's own texts: the catalogue's titles and cards, the menu's panels.
    literal = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
    for folder in ("app", "games", "menu", "shell", "platform"):
        for path in sorted((ROOT / folder).rglob("*.cpp")) + sorted((ROOT / folder).rglob("*.hpp")):
            for text in literal.findall(path.read_text(encoding="utf-8")):
                letters.update(c for c in text if ord(c) > 0x7F)
    return "".join(sorted(c for c in letters if c.isprintable() or c == " "))


# Andika's licence reserves its name for the unchanged font: the cut-down copy takes a name
# of its own, and keeps the copyright and licence records.
NEW_NAMES = {1: "Chitayka Letters", 3: "Chitayka Letters Regular", 4: "Chitayka Letters Regular",
             6: "ChitaykaLetters-Regular", 16: "Chitayka Letters", 17: "Regular"}


def rename(font):
    table = font["name"]
    for record in table.names:
        if record.nameID in NEW_NAMES:
            record.string = NEW_NAMES[record.nameID]
    table.names = [r for r in table.names if r.nameID not in (18, 21, 22, 25)]


def main():
    source, out = sys.argv[1], sys.argv[2]
    options = subset.Options()
    options.flavor = "woff2"
    options.layout_features = ["*"]  # kerning and the rest: a line measures as the whole font sets it
    options.name_IDs = ["*"]          # the licence and the font's names stay with it
    # Hinting and the device metrics stay: the canvas measures a line as it did with the whole font.
    options.hinting = True
    options.legacy_kern = True
    options.notdef_outline = True
    font = subset.load_font(source, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=letters_used())
    subsetter.subset(font)
    rename(font)
    subset.save_font(font, out, options)


if __name__ == "__main__":
    main()
