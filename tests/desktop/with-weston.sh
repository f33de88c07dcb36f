#!/usr/bin/env bash
# Runs a test program as a client of weston on a headless output of its own: a Wayland desktop
# where, as under weston or GNOME on a screen, Qt draws the title bars itself.
set -euo pipefail
runtime=$(mktemp -d)  # private, as XDG_RUNTIME_DIR must be; the socket lives there
socket=velkotvar-test
wm=
trap '[ -z "$wm" ] || kill "$wm" 2>/dev/null || true; rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR=$runtime
# Weston 10 (Debian 12) knows the headless backend only by its file name, later ones by "headless" too.
for backend in headless-backend.so headless; do
  weston --backend="$backend" --socket="$socket" --no-config --idle-time=0 --width=1280 \
    --height=1024 --log="$runtime/weston.log" >/dev/null 2>&1 &
  wm=$!
  for ((i = 0; i < 200; ++i)); do
    [ -S "$runtime/$socket" ] && break 2
    kill -0 "$wm" 2>/dev/null || break
    sleep 0.1
  done
  kill "$wm" 2>/dev/null || true
  wm=
done
[ -n "$wm" ] || { echo "weston did not start" >&2; cat "$runtime/weston.log" >&2 || true; exit 1; }
# Qt's own decorations, whatever the caller's environment says.
unset QT_WAYLAND_DISABLE_WINDOWDECORATION QT_WAYLAND_DECORATION QT_WAYLAND_SHELL_INTEGRATION
# A window whose frame weston has not acknowledged within 100 ms counts as hidden to Qt 6.4, which
# then leaves its xdg geometry stale through a maximise, and weston ends the connection. On a
# loaded machine the acknowledgement took 490 ms here; weston on a headless output always sends it.
export QT_WAYLAND_FRAME_CALLBACK_TIMEOUT=30000
WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland "$@"
