#!/usr/bin/python3
"""Where the main window's controls are, read from the window's own description
(ui/velkotvar.ui): the one source of every driver of the real window, the xdotool scripts, the
page checks and the benchmarks. Nothing else writes a control's place down.

The four boxes keep the component names of the design, in the order they were made, not the
order the program reads them:

    Edit1  the rotation angle, at the top       read first
    Edit4  the rotation speed, second from top  read second
    Edit2  the radius                           read third
    Edit3  the number of sides                  read fourth

The speed box is the fourth by number though second on screen, and Tab reaches it after every
other control: the marks of a box added to the window after the rest.

Places are (left, top, width, height) in pixels of the client area below the menu bar (the
window's central widget); a driver presses a control at its centre, CENTRE[name]. The menu
bar's height differs between styles and platforms, so each driver adds the one it finds.

    window_map.py --shell    the same as shell assignments: ANGLE_X, ANGLE_Y (a box's centre),
                             AREA_LEFT, AREA_TOP, AREA_WIDTH, AREA_HEIGHT, WINDOW_WIDTH, ...
"""

import os
import sys
import xml.etree.ElementTree as ElementTree

DESCRIPTION = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "ui",
                           "velkotvar.ui")

# The controls a driver uses, by what they are for.
ROLES = {
    "ANGLE": "Edit1", "SPEED": "Edit4", "RADIUS": "Edit2", "SIDES": "Edit3",
    "PROCESS": "Button1",  # "Spracuj udaje"
    "ROTATE": "Button2",   # "Rotuj"
    "STOP": "Button3",     # "Ukonci rotaciu"
    "AREA": "Image1",      # the drawing area
    "PALETTE": "Image2", "SWATCH": "Image3", "PEN": "TrackBar1",
}


def _places():
    form = ElementTree.parse(DESCRIPTION).getroot().find("widget")
    places = {}
    for widget in form.iter("widget"):
        rect = widget.find("property[@name='geometry']/rect")
        if rect is not None:
            places[widget.get("name")] = tuple(int(rect.find(side).text)
                                               for side in ("x", "y", "width", "height"))
    return form.get("name"), places


_FORM, PLACES = _places()
# The main window's outer size, frame included, as the description gives it.
WINDOW_WIDTH, WINDOW_HEIGHT = PLACES.pop(_FORM)[2:]
CENTRE = {name: (x + width // 2, y + height // 2) for name, (x, y, width, height) in
          PLACES.items()}
AREA = PLACES[ROLES["AREA"]]
# The program starts with its centre at (250, 250), counted up from the area's bottom.
START_CENTRE = (250, AREA[3] - 250)


def shell():
    lines = [f"WINDOW_WIDTH={WINDOW_WIDTH}", f"WINDOW_HEIGHT={WINDOW_HEIGHT}"]
    for role, name in ROLES.items():
        x, y, width, height = PLACES[name]
        lines += [f"{role}_X={CENTRE[name][0]}", f"{role}_Y={CENTRE[name][1]}",
                  f"{role}_LEFT={x}", f"{role}_TOP={y}", f"{role}_WIDTH={width}",
                  f"{role}_HEIGHT={height}"]
    return "\n".join(lines)


if __name__ == "__main__":
    if sys.argv[1:] != ["--shell"]:
        sys.exit(__doc__)
    print(shell())
