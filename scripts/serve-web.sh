#!/usr/bin/env bash
# Serves the web build's folder on this machine alone and prints the address to open:
#   scripts/serve-web.sh [FOLDER] [PORT]
# FOLDER defaults to the one scripts/build-web.sh packed, PORT to 8000. Any static web server
# serves it as well. What it gets right, as a school's server should (docs/platforms.md gives the
# lines for nginx, Apache and Caddy): velkotvar.wasm's type, application/wasm, without which
# browsers compile it more slowly; the compressed twin of a file (FILE.br, FILE.gz) sent as it is,
# with its Content-Encoding, to a browser that accepts it; and, since a new build keeps the
# files' names, every file revalidated before it is used again (no-cache, Last-Modified).
set -euo pipefail
cd "$(dirname "$0")/.."
folder=${1:-$(ls -d build-web/dist/velkotvar-*-web 2>/dev/null | tail -n 1)}
port=${2:-8000}
if [ ! -e "$folder/index.html" ]; then
  echo "serve-web: no web build to serve (scripts/build-web.sh makes one)" >&2
  exit 1
fi
exec python3 - "$folder" "$port" <<'PY'
import email.utils, functools, http.server, os, sys
folder, port = sys.argv[1], int(sys.argv[2])
TWINS = (("br", ".br"), ("gzip", ".gz"))


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".ttf": "font/ttf",
                      ".webmanifest": "application/manifest+json"}

    def send_head(self):
        path = self.translate_path(self.path)
        twins = [(coding, path + suffix) for coding, suffix in TWINS
                 if os.path.isfile(path + suffix)]
        accepted = {part.split(";")[0].strip()
                    for part in self.headers.get("Accept-Encoding", "").split(",")}
        for coding, twin in twins:
            if coding in accepted:
                return self.send_file(twin, self.guess_type(path), coding)
        if twins:
            return self.send_file(path, self.guess_type(path), None)
        return super().send_head()

    def send_file(self, path, kind, coding):
        stat = os.stat(path)
        since = self.headers.get("If-Modified-Since")
        if since:
            try:
                fresh = email.utils.parsedate_to_datetime(since).timestamp() >= int(stat.st_mtime)
            except (TypeError, ValueError):
                fresh = False
            if fresh:
                self.send_response(304)
                self.send_header("Vary", "Accept-Encoding")
                self.end_headers()
                return None
        self.send_response(200)
        self.send_header("Content-Type", kind)
        if coding:
            self.send_header("Content-Encoding", coding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("Last-Modified", self.date_time_string(stat.st_mtime))
        self.end_headers()
        return open(path, "rb")

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()


server = http.server.ThreadingHTTPServer(("127.0.0.1", port),
                                         functools.partial(Handler, directory=folder))
print(f"velkotvar: open http://127.0.0.1:{server.server_port}/ (Ctrl+C stops)", flush=True)
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
PY
