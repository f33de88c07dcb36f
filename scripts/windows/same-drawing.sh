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
source scripts/draw-polygon.sh

work=$(mktemp -d /var/tmp/velkotvar-drawing.XXXXXX)
trap 'kill $(jobs -p) 2>/dev/null || true; wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
fail() { echo "same-drawing: $*" >&2; exit 1; }

draw_polygon "$work/linux.png" "$linux" || fail "linux: no main window"

mkdir "$work/zip"
unzip -q "$zip" -d "$work/zip"
new_wine_prefix "$work/prefix"
draw_polygon "$work/windows.png" wine "$(find "$work/zip" -name velkotvar.exe)" ||
  fail "windows: no main window"
wineserver -k

differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }
# Without a window manager the client area starts at the window's top, the menu bar 16 px high.
drawing_area "$work/linux.png" 16 "$work/linux-area.png"
convert -size "$AREA_SIZE" xc:white "$work/white.png"
drawn=$(differing "$work/linux-area.png" "$work/white.png")
[ "$drawn" -gt 500 ] || fail "the Linux build drew no polygon ($drawn pixels)"
# The menu bar's height is the style's, so the area is looked for a few rows either way.
for (( shift = 8; shift <= 24; ++shift )); do
  drawing_area "$work/windows.png" "$shift" "$work/windows-area.png"
  if [ "$(differing "$work/linux-area.png" "$work/windows-area.png")" = 0 ]; then
    echo "Drawing area: equal on Linux and Windows, $drawn pixels of the polygon" \
      "(the area's top at y $(( AREA_Y + 16 )) and $(( AREA_Y + shift )))"
    exit 0
  fi
done
cp "$work/linux.png" "$work/windows.png" /var/tmp/ 2>/dev/null || true
fail "the drawing areas differ; the windows are in /var/tmp/linux.png and /var/tmp/windows.png"
