#!/usr/bin/env bash
# Makes docs/wm-maximised.png and docs/wm-restored.png: the main window under openbox on a
# virtual X server, a hexagon drawn, maximised by the window manager and then restored.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
source scripts/virtual-display.sh
install_missing "${PROGRAM_PACKAGES[@]}" xvfb xauth xdotool imagemagick openbox wmctrl python3
on_virtual_display 1024x768x24 tools/wm-screenshots.sh
cmake --preset program >/dev/null
cmake --build --preset program >/dev/null

openbox --sm-disable >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true' EXIT
sleep 1
build-program/ui/velkotvar 2>/dev/null &
program=$!
trap 'kill "$program" "$wm" 2>/dev/null || true' EXIT
window=$(xdotool search --sync --onlyvisible --name '^Velkotvar$' | head -1)
sleep 1
xdotool windowactivate --sync "$window"
# The client area's corner on the screen, inside the frame; the menu bar is above the controls.
x=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ { print $NF }')
y=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ { print $NF }')
y=$((y + 18))
type_into() {  # client x, client y, text: replace the text of the edit box there
  xdotool mousemove $((x + $1)) $((y + $2)) click 1 key ctrl+a type --delay 20 "$3"
}
# The controls' places in the client area (scripts/window_map.py).
eval "$(python3 scripts/window_map.py --shell)"
# shellcheck disable=SC2154 # the places come from scripts/window_map.py
{
type_into "$ANGLE_X" "$ANGLE_Y" "15"
type_into "$RADIUS_X" "$RADIUS_Y" "150"
type_into "$SIDES_X" "$SIDES_Y" "6"
xdotool mousemove $((x + PROCESS_X)) $((y + PROCESS_Y)) click 1   # Spracuj udaje
}
sleep 0.5
wmctrl -r Velkotvar -b add,maximized_vert,maximized_horz
sleep 2  # a program that undoes the window manager does so within a second
import -window root docs/wm-maximised.png
wmctrl -r Velkotvar -b remove,maximized_vert,maximized_horz
sleep 2
import -window root docs/wm-restored.png
echo "docs/wm-maximised.png docs/wm-restored.png"
