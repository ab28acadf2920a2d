#!/usr/bin/env bash
# Puts the browser build together in one folder to serve: the page (web/), the
# module that the web preset built, the packaged data with the recordings as MP3,
# the home-screen icons, the list of files, and the service worker that keeps them.
#   tools/web-site.sh [SITE]     (default build/web; after cmake --build --preset web)
set -euo pipefail
cd "$(dirname "$0")/.."
site=${1:-build/web}
module=build/wasm
for built in chitayka.js chitayka.wasm; do
  [ -f "$module/$built" ] || { echo "$module/$built is missing: cmake --build --preset web first" >&2; exit 1; }
done

mkdir -p "$site"
rm -rf "$site/data"
mkdir -p "$site/data/fonts"
cp web/index.html web/manifest.webmanifest web/*.js "$site/"
rm -f "$site/sw.js"
cp "$module/chitayka.js" "$module/chitayka.wasm" "$site/"

# What the game reads, and the credits and licences that go with it. The texts (layouts
# and word lists) go into one file, data/files.json, with the list of every file: the
# game needs all of them before it starts. The desktop's WAV files become MP3 (made once,
# in build/web-sounds, and again only when a WAV changes).
for folder in ImagesLetter UI licenses; do
  [ -d "data/$folder" ] && cp -r "data/$folder" "$site/data/"
done
cp data/CREDITS.md "$site/data/"
cp data/fonts/Andika-Regular.ttf "$site/data/fonts/"
tools/web-sounds.sh build/web-sounds
cp -r build/web-sounds/Sounds "$site/data/"

# The locomotive on the sky, for a tablet's home screen.
icon="data/ImagesLetter/паровоз.png"
for size in 192 512; do
  printf '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="%s" height="%s" viewBox="0 0 320 320"><rect width="320" height="320" fill="#8cccf2"/><image x="48" y="48" width="224" height="224" xlink:href="data:image/png;base64,%s"/></svg>' \
    "$size" "$size" "$(base64 -w0 "$icon")" | rsvg-convert -o "$site/icon-$size.png"
done

python3 - "$site" web/sw.js <<'PY'
import hashlib, json, pathlib, sys
site, template = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
source = pathlib.Path("data")
texts = {p.relative_to(source).as_posix(): p.read_text(encoding="utf-8")
         for folder in ("layouts", "Data") if (source / folder).is_dir()
         for p in sorted((source / folder).rglob("*.json"))}
served_data = [p.relative_to(site / "data").as_posix() for p in (site / "data").rglob("*") if p.is_file()]

def pictures_of(name, seen=()):
    """The pictures that a layout and the pieces it includes name, in the order they stand."""
    found = []
    def walk(value):
        if isinstance(value, dict):
            for key, item in value.items():
                if key == "picture" and isinstance(item, str) and item not in found:
                    found.append(item)
                elif key == "include" and isinstance(item, (str, list)):
                    for piece in [item] if isinstance(item, str) else item:
                        path = "layouts/" + piece
                        if path in texts and path not in seen:
                            found.extend(p for p in pictures_of(path, seen + (path,)) if p not in found)
                else:
                    walk(item)
        elif isinstance(value, list):
            for item in value:
                walk(item)
    walk(json.loads(texts[name]))
    return found

# Each screen's own pictures, which the page fetches first when the screen is near.
screens = {path[len("layouts/"):-len(".json")]: pictures_of(path)
           for path in texts if path.startswith("layouts/") and path.count("/") == 1}
listing = {"files": sorted(served_data + list(texts)), "texts": texts, "screens": screens}
(site / "data" / "files.json").write_text(json.dumps(listing, ensure_ascii=False, separators=(",", ":")) + "\n")
served = sorted(p.relative_to(site).as_posix() for p in site.rglob("*") if p.is_file() and p.name != "sw.js")
digest = hashlib.sha256()
for name in served:
    digest.update(name.encode() + b"\0" + (site / name).read_bytes())
urls = ["./"] + served
worker = template.read_text().replace("@VERSION@", digest.hexdigest()[:16]) \
                             .replace("@FILES@", json.dumps(urls, ensure_ascii=False, indent=2))
(site / "sw.js").write_text(worker)
print(f"{site}: {len(served)} files, version {digest.hexdigest()[:16]}")
PY
