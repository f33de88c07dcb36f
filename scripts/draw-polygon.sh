# shellcheck shell=bash
# Sourced by the checks that compare a build's drawing with the Linux build's, on an X server
# (scripts/virtual-display.sh): draws one polygon in a program and saves its window.

# The main window's controls, from its description (scripts/window_map.py): ANGLE_X, ANGLE_Y,
# AREA_LEFT, ... in its client area, below the menu bar.
eval "$(python3 "$(dirname "${BASH_SOURCE[0]}")/window_map.py" --shell)"
# shellcheck disable=SC2154 # set just above
AREA_X=$AREA_LEFT AREA_Y=$AREA_TOP AREA_SIZE=${AREA_WIDTH}x$AREA_HEIGHT

# start_program WHO LOG COMMAND...: starts the program, its output in LOG, and waits for its main
# window: PROGRAM_PID and PROGRAM_WINDOW name them. end_program ends it.
start_program() {
  local who=$1 log=$2
  shift 2
  "$@" >"$log" 2>&1 &
  PROGRAM_PID=$!
  PROGRAM_WINDOW=$(timeout 60 xdotool search --sync --onlyvisible --name '^Velkotvar$' | head -1) ||
    { cat "$log" >&2; echo "$who: no main window" >&2; end_program; return 1; }
  sleep 1
}
end_program() {
  kill "$PROGRAM_PID" 2>/dev/null || true
  wait "$PROGRAM_PID" 2>/dev/null || true
}

# Types angle 15, radius 150 and 7 sides in the tab order (angle, radius, sides, "Spracuj
# udaje") and presses the button with the space bar.
type_heptagon() {
  # The menu bar's height differs between styles (16 px here, 17 under Wine): the angle box's
  # centre below a 16 px bar lands in the box under either.
  # shellcheck disable=SC2154 # from scripts/window_map.py
  xdotool mousemove --window "$PROGRAM_WINDOW" "$ANGLE_X" $((ANGLE_Y + 16)) click 1
  xdotool key ctrl+a type --delay 30 "15"
  xdotool key Tab type --delay 30 "150"
  xdotool key Tab type --delay 30 "7"
  xdotool key Tab sleep 0.2 key space
}

# draw_polygon PNG COMMAND...: starts the program, types the heptagon, saves the window's client
# area as PNG and ends the program.
draw_polygon() {
  local png=$1
  shift
  start_program draw_polygon "$png.log" "$@" || return 1
  type_heptagon
  sleep 1
  import -window "$PROGRAM_WINDOW" "$png"
  end_program
}

# drawing_area PNG TOP OUT: the drawing area of a window saved by draw_polygon whose client area
# starts TOP rows lower than the menu bar's usual top.
drawing_area() { convert "$1" -crop "${AREA_SIZE}+${AREA_X}+$(( AREA_Y + $2 ))" +repage "$3"; }
