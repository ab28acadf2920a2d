#!/usr/bin/env python3
"""Serves the browser build (build/web) on this machine only, with the types a
browser needs (WebAssembly, the app manifest), each text file as tools/web-site.sh
compressed it ahead (brotli or gzip, as the browser accepts), and cache headers: a
file with its content's hash in its name is kept for a year, everything else (the
page, the service worker, the small modules) is checked again on every visit, so
that a new build shows at once.

    tools/serve-web.py [--port 8000] [--quiet] [FOLDER]
"""
import argparse
import functools
import http.server
import os
import re
import sys

# name.0123456789.ext: named by its content, so never changed under the same name.
HASHED = re.compile(r"\.[0-9a-f]{10}\.[a-z0-9]+$")
# Encodings in the order they are preferred, with the suffix of the file made ahead.
ENCODINGS = [("br", ".br"), ("gzip", ".gz")]


def accepted(header):
    """The content codings an Accept-Encoding header allows (q=0 refuses one)."""
    codings = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        q = re.search(r"q=([0-9.]+)", params)
        if name and not (q and float(q.group(1)) == 0):
            codings.add(name.strip().lower())
    return codings


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".webmanifest": "application/manifest+json",
        ".mp3": "audio/mpeg",
        ".ttf": "font/ttf",
        ".woff2": "font/woff2",
        ".json": "application/json",
    }
    quiet = False

    def send_head(self):
        """The file, or the one compressed ahead beside it when the browser takes that."""
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.path.split("?")[0].endswith("/"):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            return super().send_head()  # a folder to redirect, or nothing there: as the stock server does
        codings = accepted(self.headers.get("Accept-Encoding"))
        coding, variant = next(((c, path + s) for c, s in ENCODINGS if c in codings and os.path.isfile(path + s)),
                               (None, path))
        file = open(variant, "rb")
        status = os.fstat(file.fileno())
        tag = f'"{status.st_mtime_ns:x}-{status.st_size:x}-{coding or "identity"}"'
        fresh = tag in [t.strip() for t in (self.headers.get("If-None-Match") or "").split(",")]
        self.send_response(304 if fresh else 200)
        self.send_header("Content-Type", self.guess_type(path))
        if coding:
            self.send_header("Content-Encoding", coding)
        if any(os.path.isfile(path + s) for _, s in ENCODINGS):
            self.send_header("Vary", "Accept-Encoding")
        self.send_header("Cache-Control", "public, max-age=31536000, immutable" if HASHED.search(path) else "no-cache")
        self.send_header("ETag", tag)
        self.send_header("Last-Modified", self.date_time_string(status.st_mtime))
        if fresh:
            file.close()
            self.end_headers()
            return None
        self.send_header("Content-Length", str(status.st_size))
        self.end_headers()
        return file

    def log_message(self, format, *args):
        if not self.quiet:
            super().log_message(format, *args)


class Server(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        # A browser that closed a connection mid-answer (a page closed, a fetch cut short) is no fault.
        if isinstance(sys.exc_info()[1], (BrokenPipeError, ConnectionResetError)):
            return
        super().handle_error(request, client_address)


def main():
    parser = argparse.ArgumentParser(description="Serve the browser build on localhost.")
    parser.add_argument("folder", nargs="?", default="build/web")
    parser.add_argument("--port", type=int, default=8000)
    parser.add_argument("--quiet", action="store_true", help="no line per request")
    args = parser.parse_args()
    Handler.quiet = args.quiet
    handler = functools.partial(Handler, directory=args.folder)
    server = Server(("127.0.0.1", args.port), handler)
    print(f"serving {args.folder} on http://localhost:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
