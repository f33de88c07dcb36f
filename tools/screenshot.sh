#!/usr/bin/env bash
# Remakes docs/screenshot.png: the real main window under a virtual X server, a hexagon drawn in
# a palette colour with a wider pen, and the About window beside it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
source scripts/virtual-display.sh
install_missing "${PROGRAM_PACKAGES[@]}" xvfb xauth xdotool imagemagick
on_virtual_display 1320x640x24 tools/screenshot.sh
cmake --preset program >/dev/null
cmake --build --preset program >/dev/null

build-program/ui/velkotvar 2>/dev/null &
program=$!
trap 'kill "$program" 2>/dev/null || true' EXIT
xdotool search --sync --name '^Velkotvar$' >/dev/null  # the main window is up
sleep 0.5

type_into() {  # x y text: replace the text of the edit box at (x, y)
  xdotool mousemove "$1" "$2" click --repeat 3 1 type --delay 20 "$3"
}
menu=16  # the menu bar above the client area, without a window manager
type_into 196 $((20 + menu)) "15"    # angle
type_into 196 $((84 + menu)) "150"   # radius
type_into 196 $((124 + menu)) "6"    # sides
xdotool mousemove $((8 + 24)) $((40 + menu + 119)) click 1         # the blue palette cell
xdotool mousemove 150 $((320 + menu + 12)) click 1                # a thicker line
xdotool mousemove 196 $((176 + menu)) click 1                     # Spracuj udaje
xdotool mousemove 60 7 click 1 sleep 0.3 key Down Return          # Pomoc > O programe
sleep 1
about=$(xdotool search --name '^O programe\.\.\.$' | head -1)
xdotool windowmove "$about" 790 0
sleep 0.5
import -window root -crop 1320x640+0+0 docs/screenshot.png
echo "docs/screenshot.png"
