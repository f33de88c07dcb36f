#!/usr/bin/env bash
# Runs a test program with openbox managing the X display it is started on (xvfb-run gives one),
# once openbox is ready to manage windows.
set -euo pipefail
ready=$(mktemp -u)
openbox --sm-disable --startup "touch $ready" >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true; rm -f "$ready"' EXIT
for ((i = 0; i < 200; ++i)); do
  [ -e "$ready" ] && break
  sleep 0.1
done
[ -e "$ready" ] || { echo "openbox did not start" >&2; exit 1; }
"$@"
