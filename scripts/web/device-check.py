#!/usr/bin/python3
"""Opens the web build's page in headless Chromium the ways pupils meet it, through Chromium's own
device, touch and accessibility emulation (its DevTools protocol, reached through WebDriver):

    device-check.py URL LINUX_AREA.png WORK_FOLDER

- touch alone, with the user agents of a Chromebook, an Android tablet and an iPad: a tap on an
  edit gives it a real text input that offers a full keyboard; text typed through on-screen
  keyboard events (inserted text and Backspace, no key typed) arrives; a tap on the drawing area
  sets the centre; and a tap on "Spracuj udaje" draws the Linux build's heptagon moved there;
  what the desktop refuses or clamps, typed so, gives the same box with the same text;
- a phone (390 x 844) and a laptop at 200 % zoom (640 x 400 CSS pixels): the whole main window
  inside the viewport, a tap on "Spracuj udaje" draws, and About opens inside the viewport and
  closes with its own close button;
- the accessibility tree that a screen reader reads, once the screen reader is on: every control
  with its name, value and state, before and after "Spracuj udaje"; a message box as an alert
  with its text; the About window's texts.
LINUX_AREA.png is the Linux build's drawing area after draw_polygon's heptagon (angle 15, radius
150, 7 sides). Screenshots of a failing check are left in WORK_FOLDER.
"""

import io
import sys
import time

import numpy
from PIL import Image
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

import program_page
from program_page import (AREA, ANGLE_BOX, SPEED_BOX, RADIUS_BOX, SIDES_BOX, PROCESS,
                          START_CENTRE)

URL, LINUX_AREA, WORK = sys.argv[1:4]
check = program_page.checker(WORK)

CHROME = "AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0.0.0"
TABLETS = {
    "Chromebook": (f"Mozilla/5.0 (X11; CrOS x86_64 15917.71.0) {CHROME} Safari/537.36",
                   "Linux x86_64"),
    "Android tablet": (f"Mozilla/5.0 (Linux; Android 14; SM-X710) {CHROME} Safari/537.36",
                       "Linux armv8l"),
    # iPadOS' Safari says it is a Mac with a touch screen.
    "iPad": ("Mozilla/5.0 (iPad; CPU OS 17_5 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko)"
             " Version/17.5 Mobile/15E148 Safari/604.1", "MacIntel"),
}
PHONE = (f"Mozilla/5.0 (Linux; Android 14; Pixel 8) {CHROME} Mobile Safari/537.36", "Linux armv8l")

# The program's windows are in the shadow tree of the element Qt puts into the page.
WINDOWS = "document.getElementById('qt-shadow-container').shadowRoot"
# Each shown window: its title, and the boxes of all of it, its client area (the canvas) and its
# close button, in CSS pixels.
SHOWN_WINDOWS = "return [..." + WINDOWS + """.querySelectorAll('.qt-window')]
  .filter((w) => w.style.display !== 'none')
  .map((w) => ({ title: w.querySelector('.window-name').textContent,
                 box: w.getBoundingClientRect().toJSON(),
                 client: w.querySelector('canvas').getBoundingClientRect().toJSON(),
                 close: w.querySelector('.title-bar > :last-child').getBoundingClientRect()
                   .toJSON() }));"""
FOCUSED = """let e = document.activeElement;
while (e && e.shadowRoot && e.shadowRoot.activeElement) e = e.shadowRoot.activeElement;"""


class Device:
    """The page in headless Chromium, emulating a device: a user agent (and its platform), a
    viewport of WIDTH x HEIGHT CSS pixels at a device pixel RATIO, a mobile browser's viewport
    handling, and a touch screen."""

    def __init__(self, user_agent=None, width=1280, height=1024, ratio=1, mobile=False,
                 touch=False):
        self.driver = program_page.chromium(1)
        self.ratio = ratio
        cdp = self.driver.execute_cdp_cmd
        cdp("Emulation.setDeviceMetricsOverride",
            {"width": width, "height": height, "deviceScaleFactor": ratio, "mobile": mobile})
        if user_agent:
            cdp("Emulation.setUserAgentOverride",
                {"userAgent": user_agent[0], "platform": user_agent[1]})
        if touch:
            cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        self.driver.get(URL)
        for _ in range(600):
            if self.driver.execute_script("return window.velkotvarStatus") == "Running" and \
                    self.windows():
                break
            time.sleep(0.1)
        else:
            check(False, "the main window did not show", ("device", self.shot()))
        main = self.windows()[0]
        self.scale = self.driver.execute_script("return window.velkotvarScale")
        # Where the controls start: the client area, below the menu bar (16 px at scale 1).
        self.left = main["client"]["x"]
        self.top = main["client"]["y"] + 16 * self.scale

    def close(self):
        self.driver.quit()

    def windows(self):
        return self.driver.execute_script(SHOWN_WINDOWS)

    def shot(self):
        png = self.driver.get_screenshot_as_png()
        return Image.open(io.BytesIO(png)).convert("RGB")

    def at(self, x, y):
        """The page's CSS pixel where the main window's point (X, Y) lies, counted from where
        its controls start."""
        return self.left + x * self.scale, self.top + y * self.scale

    def tap(self, x, y):
        """A tap of one finger at page position (X, Y)."""
        cdp = self.driver.execute_cdp_cmd
        cdp("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
        cdp("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        time.sleep(0.15)

    def tap_control(self, point):
        self.tap(*self.at(*point))

    def focused(self):
        """The element that has the page's focus, through the shadow trees."""
        return self.driver.execute_script(FOCUSED + """
            return e && { tag: e.tagName, type: e.type || '', inputMode: e.inputMode,
                          autocapitalize: e.autocapitalize, spellcheck: e.spellcheck };""")

    def keyboard_backspace(self):
        """Backspace as an on-screen keyboard sends it: a key event that names no key (code
        229), and the deletion as an edit of the focused input."""
        cdp = self.driver.execute_cdp_cmd
        key = {"key": "Unidentified", "windowsVirtualKeyCode": 229, "nativeVirtualKeyCode": 229}
        cdp("Input.dispatchKeyEvent", {"type": "rawKeyDown", **key})
        self.driver.execute_script("document.execCommand('delete')")
        cdp("Input.dispatchKeyEvent", {"type": "keyUp", **key})
        time.sleep(0.05)

    def keyboard_insert(self, text):
        """Text as an on-screen keyboard inserts it, in one go."""
        self.driver.execute_cdp_cmd("Input.insertText", {"text": text})
        time.sleep(0.05)

    def open_about(self, press):
        """"Pomoc", then "O programe" once its menu shows (a press while it opens can be lost),
        each pressed with PRESS(x, y); returns when the About window shows."""
        press(*self.at(69, -8))
        self.wait_for(lambda: len(self.windows()) == 2, "the menu Pomoc did not open")
        press(*self.at(105, 9))
        self.wait_for(lambda: [w["title"] for w in self.windows()] == ["Velkotvar", "O programe..."],
                      "About did not open")

    def screen_reader_on(self):
        """Qt's (visually hidden) button that turns the screen reader on, pressed: Qt then
        builds the page's accessibility tree."""
        self.driver.execute_script(
            WINDOWS + ".querySelector('button.hidden-visually-read-by-screen-reader').click()")
        self.driver.execute_cdp_cmd("Accessibility.enable", {})

    def drawing(self):
        """The drawing area's bitmap in a screenshot at scale 1."""
        area = program_page.area_at(numpy.asarray(self.shot()), self.top)
        return area if area is not None else numpy.zeros(1)

    def area(self, shot):
        """The drawing area's device pixels in SHOT, at whatever scale."""
        left, top = self.at(AREA[0], AREA[1])
        r = self.ratio
        right, bottom = left + AREA[2] * self.scale, top + AREA[3] * self.scale
        return numpy.asarray(shot)[round(top * r) + 1:round(bottom * r) - 1,
                                   round(left * r) + 1:round(right * r) - 1]

    def wait_for(self, condition, what, seconds=30):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if condition():
                return
            time.sleep(0.1)
        check(False, what, ("device", self.shot()))


def shifted(linux, dx, dy):
    """The Linux build's drawing area with its polygon moved by (DX, DY) pixels."""
    moved = numpy.full_like(linux, 255)
    h, w = linux.shape[:2]
    moved[max(dy, 0):h + min(dy, 0), max(dx, 0):w + min(dx, 0)] = \
        linux[max(-dy, 0):h - max(dy, 0), max(-dx, 0):w - max(dx, 0)]
    return moved


def retype(device, box, old, new):
    """A tap on the edit at BOX, then its OLD text deleted with the on-screen keyboard's
    Backspace (the caret stands after it) and NEW inserted."""
    device.tap_control(box)
    focused = device.focused()
    check(focused and focused["tag"] == "INPUT" and focused["type"] == "text",
          f"a tap on an edit gives no text input the focus: {focused}", ("tablet", device.shot()))
    # The texts hold a sign, decimal digits, and hexadecimal after "$" or "0x": a full keyboard,
    # with nothing capitalised or corrected.
    check(focused["inputMode"] in ("", "text") and focused["autocapitalize"] == "none"
          and not focused["spellcheck"], f"the text input offers another keyboard: {focused}")
    for _ in old:
        device.keyboard_backspace()
    device.keyboard_insert(new)


def tablets(linux):
    x, y = 200, 260
    expected = shifted(linux, x - START_CENTRE[0], y - START_CENTRE[1])
    for name, agent in TABLETS.items():
        print(f"== {name}, touch alone")
        device = Device(agent, touch=True)
        try:
            retype(device, ANGLE_BOX, "1", "15")
            retype(device, RADIUS_BOX, "20", "150")
            retype(device, SIDES_BOX, "3", "7")
            device.tap_control((AREA[0] + x, AREA[1] + y))
            device.tap_control(PROCESS)
            device.wait_for(lambda: (device.drawing() == expected).all(),
                            "the heptagon typed by touch is not the Linux build's")
            print("  typed by touch: the Linux build's heptagon, centred where tapped")
        finally:
            device.close()


def bad_inputs_by_touch():
    """What the desktop refuses or clamps, typed by touch: the same box with the same text, read
    from the accessibility tree, and answered with a tap on its OK; the largest radius draws
    nothing on the surface, as on the desktop."""
    print("== bad inputs by touch, Android tablet")
    device = Device(TABLETS["Android tablet"], touch=True)
    try:
        device.screen_reader_on()
        for box, old, typed, message in (
                (RADIUS_BOX, "20", "abc", "'abc' is not a valid integer value."),
                (RADIUS_BOX, "20", "0x", "'0x' is not a valid integer value."),
                (SIDES_BOX, "3", "-3", "Pocet stran Velkotvara musi byt vetcsi ako 3, pocet stran N"
                 " je nastaveny na 3")):
            retype(device, box, old, typed)
            device.tap_control(PROCESS)
            device.wait_for(lambda: any(n[0] == "alertdialog" and n[3] == message
                                        for n in accessible_nodes(device)),
                            f"{typed!r} typed by touch did not give the box {message!r}")
            ok = device.driver.execute_script(
                "const boxes = [..." + WINDOWS + ".querySelectorAll('.qt-window')]"
                ".filter((w) => w.style.display !== 'none');"
                "return [...boxes.pop().querySelectorAll('button')]"
                ".find((b) => b.textContent === 'OK').getBoundingClientRect().toJSON();")
            device.tap(ok["x"] + ok["width"] / 2, ok["y"] + ok["height"] / 2)
            device.wait_for(lambda: len(device.windows()) == 1, "a tap on OK left the box open")
            retype(device, box, typed, old)
            print(f"  {typed!r}: {message}")
        retype(device, RADIUS_BOX, "20", "$7FFFFFFF")
        device.tap_control(PROCESS)
        device.wait_for(lambda: node("button", "Rotuj") in accessible_nodes(device),
                        "the largest radius typed by touch did not get past Spracuj udaje")
        check((device.drawing() == 255).all(), "the largest radius drew on the surface",
              ("bad", device.shot()))
        print("  '$7FFFFFFF' as the radius: nothing on the surface, Rotuj enabled")
    finally:
        device.close()


def inside(window, width, height):
    """Whether all of WINDOW (as SHOWN_WINDOWS gives it) lies inside a page of WIDTH x HEIGHT, but
    for its frame's left border, which lies off the page at full size too."""
    box, client = window["box"], window["client"]
    return client["x"] >= 0 and box["x"] >= -4 and box["y"] >= 0 and \
        box["x"] + box["width"] <= width and box["y"] + box["height"] <= height


def small_screens():
    for name, width, height, ratio, mobile in (("a phone", 390, 844, 3, True),
                                               ("a laptop at 200 % zoom", 640, 400, 2, False)):
        print(f"== {name}, {width} x {height}")
        device = Device(PHONE if mobile else None, width, height, ratio, mobile, touch=mobile)
        try:
            main = device.windows()[0]
            check(inside(main, width, height),
                  f"the main window {main['box']} is not inside the page", ("small", device.shot()))
            print(f"  the main window is inside the page, at scale {device.scale:.3f}")
            blank = device.area(device.shot())
            check((blank == 255).all(), "the drawing area is not white at start",
                  ("small", device.shot()))
            press = device.tap if mobile else \
                (lambda x, y: program_page.click(device.driver, x, y))
            press(*device.at(*PROCESS))
            device.wait_for(lambda: (device.area(device.shot()) != 255).any(),
                            "Spracuj udaje drew nothing")
            print("  Spracuj udaje draws")
            device.open_about(press)
            about = device.windows()[1]
            check(inside(about, width, height),
                  f"the About window {about['box']} is not inside the page",
                  ("small", device.shot()))
            close = about["close"]
            press(close["x"] + close["width"] / 2, close["y"] + close["height"] / 2)
            device.wait_for(lambda: len(device.windows()) == 1,
                            "About did not close with its close button")
            print("  About opens inside the page, and closes with its own button")
        finally:
            device.close()


def node(role, name, value="", description="", disabled=False):
    return (role, name, value, description, disabled)


def accessible_nodes(device):
    """The page's accessibility tree as Chromium gives it to a screen reader: node(...) of each
    node that has a name, a value or a description, whitespace folded."""
    tree = device.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
    nodes = []
    for found in tree:
        if found.get("ignored"):
            continue
        fold = lambda field: " ".join(str(found.get(field, {}).get("value", "")).split())
        disabled = any(p["name"] == "disabled" and p["value"]["value"]
                       for p in found.get("properties", []))
        if fold("name") or fold("value") or fold("description"):
            nodes.append(node(fold("role"), fold("name"), fold("value"), fold("description"),
                              disabled))
    return nodes


def screen_reader():
    print("== a screen reader")
    device = Device()
    try:
        device.screen_reader_on()

        def has(*wanted, what):
            found = lambda: all(node in accessible_nodes(device) for node in wanted)
            for _ in range(100):
                if found():
                    return
                time.sleep(0.1)
            missing = [n for n in wanted if n not in accessible_nodes(device)]
            check(False, f"{what}: the accessibility tree lacks {missing}; it holds "
                  f"{accessible_nodes(device)}")

        has(node("textbox", "Zadaj uhol otacania", "1"), node("textbox", "Rychlost rotovania", "10"),
            node("textbox", "Polomer", "20"), node("textbox", "Zadaj N", "3"),
            node("button", "Spracuj udaje"), node("button", "Rotuj", disabled=True),
            node("button", "Ukonci rotaciu", disabled=True), node("slider", "Hrubka ciary", "1"),
            node("StaticText", "Stred:"),
            node("image", "Kresliaca plocha", description="Prazdna; kliknutim nastavite stred"),
            what="at start")
        print("  at start: the four edits with their captions and texts, the buttons with their"
              " states, the slider's position, the drawing area")

        program_page.click(device.driver, *device.at(*PROCESS))
        has(node("button", "Rotuj"), node("StaticText", "X: 250 Y: 250"),
            node("image", "Kresliaca plocha",
                 description="Mnohouholnik: pocet stran 3, polomer 20, stred X: 250 Y: 250"),
            what="after Spracuj udaje")
        print("  after Spracuj udaje: Rotuj enabled, the centre read out, the polygon described")

        program_page.click(device.driver, *device.at(*SPEED_BOX))
        program_page.select_all(device.driver)
        ActionChains(device.driver).send_keys("5").perform()
        program_page.click(device.driver, *device.at(*PROCESS))
        message = "Rychlost otacania musi byt vetcsia ako 10, rychlost bola nastavena na 10"
        has(node("alertdialog", "velkotvar", description=message), node("StaticText", message),
            node("button", "OK"), node("textbox", "Rychlost rotovania", "5"),
            what="with a clamp message open")
        ActionChains(device.driver).send_keys(Keys.ENTER).perform()
        print("  a message box: an alert with its title and text, and its OK button; the speed's"
              " edit with the text typed")

        device.open_about(lambda x, y: program_page.click(device.driver, x, y))
        has(node("StaticText", "Autor programu:"), node("StaticText", "Verzia 1.0"),
            what="with the About window open")
        print("  the About window's texts")
    finally:
        device.close()


def main():
    linux = numpy.asarray(Image.open(LINUX_AREA).convert("RGB"))
    tablets(linux)
    small_screens()
    screen_reader()
    bad_inputs_by_touch()


if __name__ == "__main__":
    program_page.run_check("device-check", WORK, main)
