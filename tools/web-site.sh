#!/usr/bin/env bash
# Puts the browser build together in one folder to serve: the page (web/), the
# module that the web preset built, the packaged data with the recordings as MP3,
# the home-screen icons, the list of files, and the service worker that keeps them.
# The big files that the page loads first get their content's hash in their names, so
# that a browser may keep them for a year; every text file is compressed ahead, with
# brotli and gzip, for tools/serve-web.py (or any server) to send as it is.
#   tools/web-site.sh [SITE]     (default build/web; after cmake --build --preset web)
set -euo pipefail
cd "$(dirname "$0")/.."
site=${1:-build/web}
module=build/wasm
for built in chitayka.js chitayka.wasm; do
  [ -f "$module/$built" ] || { echo "$module/$built is missing: cmake --build --preset web first" >&2; exit 1; }
done

mkdir -p "$site"
# What an earlier run put there goes: its hashed names would linger.
find "$site" -maxdepth 1 -type f -delete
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
# The browser's font is the WOFF2 subset of Andika (tools/subset-font.py), not the whole TTF.
cp data/fonts/ChitaykaLetters-Regular.woff2 "$site/data/fonts/"
tools/web-sounds.sh build/web-sounds
cp -r build/web-sounds/Sounds "$site/data/"

# The locomotive on the sky, for a tablet's home screen.
icon="data/ImagesLetter/паровоз.png"
for size in 192 512; do
  printf '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="%s" height="%s" viewBox="0 0 320 320"><rect width="320" height="320" fill="#8cccf2"/><image x="48" y="48" width="224" height="224" xlink:href="data:image/png;base64,%s"/></svg>' \
    "$size" "$size" "$(base64 -w0 "$icon")" | rsvg-convert -o "$site/icon-$size.png"
done
# A maskable icon, for home screens that cut icons to their own shape: the sky fills it to
# the edges and the locomotive keeps within the circle of 40 % radius that every shape keeps.
printf '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="512" height="512" viewBox="0 0 320 320"><rect width="320" height="320" fill="#8cccf2"/><image x="72" y="72" width="176" height="176" xlink:href="data:image/png;base64,%s"/></svg>' \
  "$(base64 -w0 "$icon")" | rsvg-convert -o "$site/icon-maskable-512.png"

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

# The big files the page loads first, named by their content: kept for a year by the
# browser, a new build being new names. The page and the files that name them (the page,
# main.js, the module's loader) are changed to the new names and are revalidated each visit.
# The loader names the wasm, so the loader is renamed last, once its text is final.
loader = site / "chitayka.js"
for name in ["chitayka.wasm", "data/files.json", "data/fonts/ChitaykaLetters-Regular.woff2", "chitayka.js"]:
    path = site / name
    renamed = path.with_name(f"{path.stem}.{hashlib.sha256(path.read_bytes()).hexdigest()[:10]}{path.suffix}")
    path.rename(renamed)
    for naming in (site / "index.html", site / "main.js", loader):
        if naming.exists():
            naming.write_text(naming.read_text(encoding="utf-8").replace(path.name, renamed.name), encoding="utf-8")
served = sorted(p.relative_to(site).as_posix() for p in site.rglob("*")
                if p.is_file() and p.name != "sw.js" and p.suffix not in (".br", ".gz"))
digest = hashlib.sha256()
for name in served:
    digest.update(name.encode() + b"\0" + (site / name).read_bytes())
urls = ["./"] + served
worker = template.read_text().replace("@VERSION@", digest.hexdigest()[:16]) \
                             .replace("@FILES@", json.dumps(urls, ensure_ascii=False, indent=2))
(site / "sw.js").write_text(worker)
print(f"{site}: {len(served)} files, version {digest.hexdigest()[:16]}")
PY

# Every text file compressed ahead, beside itself: name.br and name.gz.
/usr/bin/python3 - "$site" <<'PY'
import brotli, gzip, pathlib, sys
site = pathlib.Path(sys.argv[1])
TEXT = {".html", ".js", ".json", ".wasm", ".webmanifest", ".md", ".txt", ".svg", ".css"}
for path in sorted(site.rglob("*")):
    if not path.is_file() or path.suffix not in TEXT:
        continue
    data = path.read_bytes()
    path.with_name(path.name + ".br").write_bytes(brotli.compress(data, quality=11))
    path.with_name(path.name + ".gz").write_bytes(gzip.compress(data, compresslevel=9, mtime=0))
PY
