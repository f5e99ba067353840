#!/usr/bin/env python3
"""Serves the built page on this machine only, with the types a browser wants."""
import functools, http.server, sys

root, port = sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 8000

class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".data": "application/octet-stream", ".js": "text/javascript"}

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

server = http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(Handler, directory=root))
print("web: serving http://127.0.0.1:%d/sixrooms.html" % server.server_address[1], flush=True)
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
