#!/usr/bin/env bash
# Remakes docs/screenshot.png: the real main window under a virtual X server, a hexagon drawn in
# a palette colour with a wider pen, and the About window beside it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
source scripts/virtual-display.sh
install_missing "${PROGRAM_PACKAGES[@]}" xvfb xauth xdotool imagemagick python3
on_virtual_display 1320x640x24 tools/screenshot.sh
cmake --preset program >/dev/null
cmake --build --preset program >/dev/null

build-program/ui/velkotvar 2>/dev/null &
program=$!
trap 'kill "$program" 2>/dev/null || true' EXIT
xdotool search --sync --name '^Velkotvar$' >/dev/null  # the main window is up
sleep 0.5

# The controls' places in the client area (scripts/window_map.py): ANGLE_X, PEN_LEFT, ...
eval "$(python3 scripts/window_map.py --shell)"
# shellcheck disable=SC2154 # the places come from scripts/window_map.py
{
type_into() {  # x y text: replace the text of the edit box at (x, y)
  xdotool mousemove "$1" "$2" click --repeat 3 1 type --delay 20 "$3"
}
menu=16  # the menu bar above the client area, without a window manager
type_into "$ANGLE_X" $((ANGLE_Y + menu)) "15"
type_into "$RADIUS_X" $((RADIUS_Y + menu)) "150"
type_into "$SIDES_X" $((SIDES_Y + menu)) "6"
xdotool mousemove $((PALETTE_LEFT + 24)) $((PALETTE_TOP + menu + 119)) click 1  # its blue cell
xdotool mousemove $((PEN_LEFT + 70)) $((PEN_TOP + menu + 12)) click 1        # a thicker line
xdotool mousemove "$PROCESS_X" $((PROCESS_Y + menu)) click 1                 # Spracuj udaje
xdotool mousemove 60 7 click 1 sleep 0.3 key Down Return  # the menu bar's Pomoc > O programe
}
sleep 1
about=$(xdotool search --name '^O programe\.\.\.$' | head -1)
xdotool windowmove "$about" 790 0
sleep 0.5
import -window root -crop 1320x640+0+0 docs/screenshot.png
echo "docs/screenshot.png"
