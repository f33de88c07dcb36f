#!/usr/bin/env bash
# Starts the Linux build's program and the portable zip's velkotvar.exe (under Wine) in turn on a
# virtual X server, types the same polygon into each, presses "Spracuj udaje", and compares the
# drawing areas' pixels: they must be equal.
#   same-drawing.sh LINUX_PROGRAM PORTABLE.ZIP
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 LINUX_PROGRAM PORTABLE.ZIP" >&2; exit 2; }
linux=$(realpath "$1")
zip=$(realpath "$2")
source "$(dirname "$0")/../virtual-display.sh"
on_virtual_display 1280x1024x24 "$0" "$linux" "$zip"
cd "$(dirname "$0")/../.."
source scripts/windows/wine.sh

work=$(mktemp -d /var/tmp/velkotvar-drawing.XXXXXX)
trap 'kill $(jobs -p) 2>/dev/null || true; wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
fail() { echo "same-drawing: $*" >&2; exit 1; }

# The drawing area (Image1) inside the main window's client area, below the menu bar.
area_x=248
area_y=24
area_size=489x481

# draw NAME COMMAND...: starts the program, types angle 15, radius 150 and 7 sides in the tab
# order (angle, radius, sides, "Spracuj udaje"), presses the button with the space bar, and
# saves the window's client area as NAME.png.
draw() {
  local name=$1
  shift
  "$@" >"$work/$name.log" 2>&1 &
  local window
  window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Velkotvar$' | head -1) ||
    { cat "$work/$name.log" >&2; fail "$name: no main window"; }
  sleep 1
  # The angle box sits 8 px below the menu bar, whose height differs between styles: a click
  # 16 px below the bar's usual top lands in the box under either.
  xdotool mousemove --window "$window" 160 26 click 1
  xdotool key ctrl+a type --delay 30 "15"
  xdotool key Tab type --delay 30 "150"
  xdotool key Tab type --delay 30 "7"
  xdotool key Tab sleep 0.2 key space
  sleep 1
  import -window "$window" "$work/$name.png"
  kill %1 2>/dev/null || true
  wait 2>/dev/null || true
}

draw linux env FONTCONFIG_FILE="$PWD/resources/fontconfig/source-tree.conf" "$linux"

mkdir "$work/zip"
unzip -q "$zip" -d "$work/zip"
new_wine_prefix "$work/prefix"
draw windows wine "$(find "$work/zip" -name velkotvar.exe)"
wineserver -k

crop() { convert "$1" -crop "${area_size}+${area_x}+$2" +repage "$3"; }
differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }
# Without a window manager the client area starts at the window's top, the menu bar 16 px high.
linux_top=$(( area_y + 16 ))
crop "$work/linux.png" "$linux_top" "$work/linux-area.png"
convert -size "$area_size" xc:white "$work/white.png"
drawn=$(differing "$work/linux-area.png" "$work/white.png")
[ "$drawn" -gt 500 ] || fail "the Linux build drew no polygon ($drawn pixels)"
# The menu bar's height is the style's, so the area is looked for a few rows either way.
for (( top = linux_top - 8; top <= linux_top + 8; ++top )); do
  crop "$work/windows.png" "$top" "$work/windows-area.png"
  if [ "$(differing "$work/linux-area.png" "$work/windows-area.png")" = 0 ]; then
    echo "Drawing area: equal on Linux and Windows, $drawn pixels of the polygon" \
      "(the area's top at y $linux_top and $top)"
    exit 0
  fi
done
cp "$work/linux.png" "$work/windows.png" /var/tmp/ 2>/dev/null || true
fail "the drawing areas differ; the windows are in /var/tmp/linux.png and /var/tmp/windows.png"
