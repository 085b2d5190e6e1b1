#!/usr/bin/env python3
"""Serves the built page on 127.0.0.1 (usage: serve.py FOLDER [PORT]), with the headers it
wants: the wasm's own type (so it compiles while it downloads), no caching (a rebuilt page is
seen at once) and cross-origin isolation (which a build with threads would need). Only files
inside FOLDER are served, links followed out of it are not, no folder is listed, and a request
it cannot make sense of is answered with 400."""
import functools
import http
import http.server
import os
import sys
import urllib.parse


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".webmanifest": "application/manifest+json"}

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        super().end_headers()

    def send_head(self):
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path, errors="strict")
        if not path.startswith("/") or "\0" in path or "\\" in path:
            self.send_error(http.HTTPStatus.BAD_REQUEST)
            return None
        root = os.path.realpath(self.directory)
        target = os.path.realpath(os.path.join(root, path.lstrip("/")))
        if os.path.commonpath([root, target]) != root:
            self.send_error(http.HTTPStatus.NOT_FOUND)
            return None
        if os.path.isdir(target):
            target = os.path.join(target, "index.html")
            if not os.path.isfile(target):
                self.send_error(http.HTTPStatus.NOT_FOUND)
                return None
        if not os.path.isfile(target):
            self.send_error(http.HTTPStatus.NOT_FOUND)
            return None
        try:
            f = open(target, "rb")
        except OSError:
            self.send_error(http.HTTPStatus.NOT_FOUND)
            return None
        self.send_response(http.HTTPStatus.OK)
        self.send_header("Content-type", self.guess_type(target))
        self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
        self.end_headers()
        return f

    def handle_one_request(self):
        try:
            super().handle_one_request()
        except (UnicodeDecodeError, ValueError):
            self.send_error(http.HTTPStatus.BAD_REQUEST)

    def log_message(self, *args):
        pass


def main():
    folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8028
    handler = functools.partial(PageHandler, directory=folder)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        print(f"Dabwick's page: http://127.0.0.1:{server.server_address[1]}/", flush=True)
        server.serve_forever()


if __name__ == "__main__":
    main()
