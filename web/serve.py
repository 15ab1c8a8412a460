#!/usr/bin/env python3
"""Serves the built page on this machine only (127.0.0.1).

The game's module must arrive as application/wasm for the browser to compile
it while it downloads; the module, script and data are sent gzip-compressed
when the browser accepts it, as a real host would, so the transferred sizes a
browser reports are the ones players get.

    serve.py [--dir build/web] [--port 8080]    (--port 0: any free port)

Prints one line with the address once it listens.
"""
import argparse
import gzip
import http.server
import os
import sys
import threading

COMPRESSED = {".js", ".wasm", ".data", ".html", ".json"}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".html": "text/html; charset=utf-8",
    }
    _cache = {}
    _lock = threading.Lock()

    def log_message(self, fmt, *args):  # keep the terminal for the address and errors
        pass

    def end_headers(self):
        # A rebuilt page must never be mixed with a cached older module.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def _gzipped(self, path):
        stat = os.stat(path)
        key = (path, stat.st_mtime_ns, stat.st_size)
        with self._lock:
            if key not in self._cache:
                with open(path, "rb") as f:
                    self._cache[key] = gzip.compress(f.read(), compresslevel=9)
            return self._cache[key]

    def do_GET(self):
        path = self.translate_path(self.path)
        ext = os.path.splitext(path)[1]
        accepts = "gzip" in self.headers.get("Accept-Encoding", "")
        if not (accepts and ext in COMPRESSED and os.path.isfile(path)):
            return super().do_GET()
        body = self._gzipped(path)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


def main():
    parser = argparse.ArgumentParser(description="Serve the web build on 127.0.0.1")
    parser.add_argument("--dir", default="build/web")
    parser.add_argument("--port", type=int, default=8080)
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.dir, "index.html")):
        sys.exit(f"serve.py: no page in {args.dir}: run `make web` first")
    os.chdir(args.dir)
    http.server.ThreadingHTTPServer.allow_reuse_address = True
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    except OSError as e:
        sys.exit(f"serve.py: cannot listen on 127.0.0.1:{args.port}: {e.strerror}")
    print(f"Serving Ashgrove at http://127.0.0.1:{server.server_address[1]}/ (Ctrl+C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
