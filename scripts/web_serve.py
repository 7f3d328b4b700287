#!/usr/bin/env python3
"""Serves build-web/ as a static host should (bash scripts/web.sh serve).

The build writes a .br and a .gz beside each file: the request's Accept-Encoding picks one,
brotli first. Names carrying their content's hash (countersteer.<12 hex>.wasm) never change
and are cached for a year; the names a new build rewrites in place are revalidated on every
use, through a strong ETag per file and encoding. Only files inside the served folder are
sent: no '..', no symlink that leads out of it.

    python3 scripts/web_serve.py DIR [--host ADDR] [--port N]
"""
import argparse
import email.utils
import http.server
import os
import re
import sys
from urllib.parse import unquote

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".ico": "image/x-icon",
    ".css": "text/css; charset=utf-8",
}
# A hash in the name: the content never changes under it.
VERSIONED = re.compile(r"\.[0-9a-f]{12}\.[a-z]+$")
# Encodings in the order they are preferred, with the suffix of the file that holds each.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted(header):
    """The encodings a request's Accept-Encoding allows (q=0 refuses one)."""
    names = set()
    for part in (header or "").split(","):
        fields = [f.strip() for f in part.split(";")]
        name = fields[0].lower()
        refused = any(f.replace(" ", "") in ("q=0", "q=0.0", "q=0.00", "q=0.000") for f in fields[1:])
        if name and not refused:
            names.add(name)
    return names


def matches(if_none_match, etag):
    """Whether an If-None-Match list names this ETag (or is *)."""
    tags = [t.strip().removeprefix("W/") for t in (if_none_match or "").split(",")]
    return "*" in tags or etag in tags


def cache_control(name):
    if VERSIONED.search(name):
        return "public, max-age=31536000, immutable"
    return "no-cache"


class Handler(http.server.BaseHTTPRequestHandler):
    server_version = "countersteer-web"
    protocol_version = "HTTP/1.1"  # one connection for the page's few requests
    root = "."

    def do_GET(self):
        self.answer(send_body=True)

    def do_HEAD(self):
        self.answer(send_body=False)

    def resolve(self):
        """The real path of the asked-for file inside root, or the error status to answer."""
        path = unquote(self.path.split("?", 1)[0].split("#", 1)[0])
        if path.endswith("/"):
            path += "index.html"
        parts = [p for p in path.split("/") if p]
        if any(p in ("..", ".") or "\\" in p or "\0" in p for p in parts):
            return 403
        full = os.path.realpath(os.path.join(self.root, *parts))
        if os.path.commonpath([full, self.root]) != self.root:
            return 403  # a link that leads out of the folder
        return full if os.path.isfile(full) else 404

    def pick_encoding(self, full):
        wanted = accepted(self.headers.get("Accept-Encoding"))
        for name, suffix in ENCODINGS:
            encoded = full + suffix
            # The encoded copy must be as inside the root as the file itself.
            if name in wanted and os.path.isfile(encoded):
                real = os.path.realpath(encoded)
                if os.path.commonpath([real, self.root]) == self.root:
                    return name, real
        return None, full

    def answer(self, send_body):
        full = self.resolve()
        if isinstance(full, int):
            self.send_error(full)
            return
        encoding, source = self.pick_encoding(full)
        stat = os.stat(source)
        # Strong: size and modification time of the very bytes sent, and their encoding.
        etag = '"%x-%x-%s"' % (stat.st_size, stat.st_mtime_ns, encoding or "identity")
        name = os.path.basename(full)
        headers = {
            "ETag": etag,
            "Cache-Control": cache_control(name),
            "Vary": "Accept-Encoding",
            "Last-Modified": email.utils.formatdate(stat.st_mtime, usegmt=True),
        }
        if matches(self.headers.get("If-None-Match"), etag):
            self.send_response(304)
            for key, value in headers.items():
                self.send_header(key, value)
            self.end_headers()
            return
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(name)[1], "application/octet-stream"))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(stat.st_size))
        for key, value in headers.items():
            self.send_header(key, value)
        self.end_headers()
        if send_body:
            with open(source, "rb") as f:
                while chunk := f.read(1 << 16):
                    self.wfile.write(chunk)

    def log_message(self, format, *args):  # one short line per request, as http.server does
        sys.stderr.write("%s %s\n" % (self.address_string(), format % args))


def main():
    parser = argparse.ArgumentParser(description="Serve the browser build.")
    parser.add_argument("folder")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    options = parser.parse_args()
    Handler.root = os.path.realpath(options.folder)
    server = http.server.ThreadingHTTPServer((options.host, options.port), Handler)
    server.daemon_threads = True
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
