#!/usr/bin/env bash
# Serves the web build's folder on this machine alone and prints the address to open:
#   scripts/serve-web.sh [FOLDER] [PORT]
# FOLDER defaults to the one scripts/build-web.sh packed, PORT to 8000. Any static web server
# serves it as well; the one thing it must get right is the type of velkotvar.wasm
# (application/wasm), without which browsers compile it more slowly.
set -euo pipefail
cd "$(dirname "$0")/.."
folder=${1:-$(ls -d build-web/dist/velkotvar-*-web 2>/dev/null | tail -n 1)}
port=${2:-8000}
if [ ! -e "$folder/index.html" ]; then
  echo "serve-web: no web build to serve (scripts/build-web.sh makes one)" >&2
  exit 1
fi
exec python3 - "$folder" "$port" <<'PY'
import functools, http.server, sys
folder, port = sys.argv[1], int(sys.argv[2])
class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}
server = http.server.ThreadingHTTPServer(("127.0.0.1", port),
                                         functools.partial(Handler, directory=folder))
print(f"velkotvar: open http://127.0.0.1:{server.server_port}/ (Ctrl+C stops)", flush=True)
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
PY
