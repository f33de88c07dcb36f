#!/usr/bin/env bash
# Starts a program on the X display it finds (xvfb-run gives one) and waits, up to SECONDS, for
# the main window, Velkotvar, to be mapped as the X server sees it; then ends the program. Exit
# code 0 when the window showed; otherwise 1, after the program's output, kept in LOG.
#   window-shows.sh SECONDS LOG PROGRAM [ARGUMENT...]
# Needs xwininfo (x11-utils). Used by fresh-machine-check.sh and debian/tests/installed-program.
set -uo pipefail
[ $# -ge 3 ] || { echo "usage: $0 SECONDS LOG PROGRAM [ARGUMENT...]" >&2; exit 2; }
seconds=$1
log=$2
shift 2
"$@" >"$log" 2>&1 &
pid=$!
for ((i = 0; i < seconds; ++i)); do
  if xwininfo -name Velkotvar 2>/dev/null | grep -q "Map State: IsViewable"; then
    kill "$pid"
    wait "$pid" || true
    exit 0
  fi
  kill -0 "$pid" 2>/dev/null || break
  sleep 1
done
kill "$pid" 2>/dev/null
cat "$log"
exit 1
