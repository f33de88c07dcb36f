#!/usr/bin/python3
"""Opens the web build's page in headless Chromium, through WebDriver, and in Firefox ESR on the
X display that DISPLAY names, through xdotool, and uses it as a person would: real clicks and keys
on the page, real pixels read back from its screenshots.

    page-check.py URL LINUX_AREA.png LINUX_BOX.png WORK_FOLDER [DAMAGED_URL MISSING_URL WRONG_URL]

LINUX_AREA.png is the Linux build's drawing area after the heptagon that draw_polygon types
(scripts/draw-polygon.sh): angle 15, radius 150, 7 sides, centre where the program starts it.
LINUX_BOX.png is the Linux build's message box for a speed below 10, drawn in the page's pixel
format (message_in_page_format): its text must be drawn in the page as there, pixel for pixel.
The screenshots of a failing check are left in WORK_FOLDER. DAMAGED_URL serves the same page with
its velkotvar.wasm cut short, MISSING_URL without it, WRONG_URL with an error page in its place:
the page must say in its line what went wrong.
"""

import io
import os
import re
import subprocess
import sys
import tempfile
import time

import numpy
from PIL import Image, ImageGrab
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

import program_page
from program_page import (AREA, ANGLE_BOX, SPEED_BOX, SIDES_BOX, PROCESS, ROTATE, STOP,
                          START_CENTRE)

URL, LINUX_AREA, LINUX_BOX, WORK = sys.argv[1:5]
DAMAGED_URL, MISSING_URL, WRONG_URL = (sys.argv[5:8] + [None] * 3)[:3]
ABOUT_PICTURE = os.path.join(os.path.dirname(__file__), "..", "..", "resources", "about.jpg")


check = program_page.checker(WORK)


class Page:
    """The program's page in a browser window of at least 1152 x 921 CSS pixels at a device pixel
    ratio, its top left corner at the screenshots' top left. A browser's page implements shot(),
    click(x, y) at client area coordinates, keys(...) and close()."""

    def __init__(self, ratio):
        self.ratio = ratio
        self.client_top = None

    def status(self):
        """What the page says of the program (window.velkotvarStatus), or None where its script
        cannot be asked."""
        return None

    def wait_for(self, condition, what, seconds=60):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            shot = self.shot()
            if condition(shot):
                return shot
            time.sleep(0.1)
        check(False, what, ("timeout", self.shot()))

    def area_at(self, shot, top):
        return program_page.area_at(numpy.asarray(shot), top, self.ratio)

    def find_client_top(self, shot):
        return program_page.find_client_top(numpy.asarray(shot), self.ratio)

    def type_into(self, box, text):
        self.click(*box)
        self.select_all()
        self.keys(text)


class ChromiumPage(Page):
    """In headless Chromium, 1280 x 1024, driven through WebDriver."""

    def __init__(self, ratio, url=URL, console_log=False, throttle=None):
        super().__init__(ratio)
        self.driver = program_page.chromium(ratio, console_log)
        self.driver.set_script_timeout(120)
        if throttle:
            program_page.throttle(self.driver, *throttle)
        self.driver.get(url)

    def close(self):
        self.driver.quit()

    def status(self):
        return self.driver.execute_script("return window.velkotvarStatus")

    def line(self):
        """The page's line."""
        return self.driver.execute_script("return document.getElementById('status').textContent")

    def shot(self):
        png = self.driver.get_screenshot_as_png()
        return Image.open(io.BytesIO(png)).convert("RGB")

    def click(self, x, y):
        program_page.click(self.driver, x, self.client_top + y)

    def keys(self, *keys):
        ActionChains(self.driver).send_keys(*keys).perform()

    def select_all(self):
        program_page.select_all(self.driver)

    def choose(self, menu_x, item_x, what):
        """Opens the menu whose title is at MENU_X in the menu bar and, once it shows, clicks its
        first item, at ITEM_X: keys sent while the menu is still opening can be lost."""
        item = (item_x, self.client_top + 9)
        before = numpy.asarray(self.shot())[item[1], item[0]]
        self.click(menu_x, -8)
        self.wait_for(lambda s: (numpy.asarray(s)[item[1], item[0]] != before).any(),
                      f"the menu of {what} did not open")
        self.click(item_x, 9)


class FirefoxPage(Page):
    """In Firefox ESR in kiosk mode on the X display, with a fresh profile that forces WebGL on
    (Firefox turns it off on a display without a GPU), driven through xdotool."""

    PREFERENCES = {"webgl.force-enabled": "true", "layout.css.devPixelsPerPx": '"1.0"',
                   "browser.shell.checkDefaultBrowser": "false",
                   "browser.startup.homepage_override.mstone": '"ignore"',
                   "browser.aboutwelcome.enabled": "false",
                   "datareporting.policy.dataSubmissionEnabled": "false",
                   "app.update.disabledForTesting": "true"}
    KEYS = {Keys.TAB: "Tab", Keys.SPACE: "space", Keys.ENTER: "Return", Keys.ESCAPE: "Escape"}

    def __init__(self, url=URL):
        super().__init__(1)
        self.profile = tempfile.TemporaryDirectory(dir=WORK)
        with open(os.path.join(self.profile.name, "user.js"), "w") as prefs:
            for name, value in self.PREFERENCES.items():
                prefs.write(f'user_pref("{name}", {value});\n')
        self.log = open(os.path.join(WORK, "firefox.log"), "w")
        self.firefox = subprocess.Popen(
            ["firefox-esr", "--no-remote", "--profile", self.profile.name, "--kiosk", url],
            stdout=self.log, stderr=subprocess.STDOUT,
            env=dict(os.environ, MOZ_CRASHREPORTER_DISABLE="1"))

    def close(self):
        self.firefox.terminate()
        self.firefox.wait(30)
        self.log.close()
        self.profile.cleanup()

    def shot(self):
        return ImageGrab.grab().convert("RGB")

    def click(self, x, y):
        subprocess.run(["xdotool", "mousemove", str(x), str(self.client_top + y), "click", "1"],
                       check=True)

    def keys(self, *keys):
        for key in keys:
            if key in self.KEYS:
                subprocess.run(["xdotool", "key", self.KEYS[key]], check=True)
            else:
                subprocess.run(["xdotool", "type", "--delay", "30", key], check=True)

    def select_all(self):
        subprocess.run(["xdotool", "key", "ctrl+a"], check=True)


def find(shot, picture):
    """Where PICTURE shows in SHOT pixel for pixel, or None."""
    pixels = numpy.asarray(shot)
    h, w = picture.shape[:2]
    corner = (pixels[:pixels.shape[0] - h + 1, :pixels.shape[1] - w + 1] == picture[0, 0])
    for y, x in zip(*numpy.nonzero(corner.all(axis=2))):
        if (pixels[y:y + h, x:x + w] == picture).all():
            return int(x), int(y)
    return None


def find_text(shot, line):
    """Where the text LINE shows in SHOT, or None. The page draws a glyph as Qt 6.8 draws it on
    Linux into the page's pixel format but for its own FreeType's rasterising, which leaves a
    few edge pixels a level darker or lighter: allowed are one level, in a grey between the
    background and the ink (never either), in at most one pixel in a thousand."""
    pixels = numpy.asarray(shot).astype(int)
    line = line.astype(int)
    h, w = line.shape[:2]
    background, ink = line.max(), line.min()
    corner = numpy.abs(pixels[:pixels.shape[0] - h + 1, :pixels.shape[1] - w + 1] - line[0, 0])
    for y, x in zip(*numpy.nonzero((corner <= 1).all(axis=2))):
        difference = numpy.abs(pixels[y:y + h, x:x + w] - line).max(axis=2)
        if difference.max() > 1:
            continue
        off = difference == 1
        edge = ((line > ink) & (line < background)).all(axis=2)
        if off.sum() * 1000 <= h * w and (edge | ~off).all():
            return int(x), int(y)
    return None


def first_text_line(box):
    """The first line of dark text in the picture of a message box, cropped to its pixels."""
    pixels = numpy.asarray(box)
    dark = numpy.asarray(box.convert("L")) < 128
    rows = numpy.nonzero(dark.any(axis=1))[0]
    top = bottom = rows[0]
    while bottom + 1 < dark.shape[0] and dark[bottom + 1].any():
        bottom += 1
    columns = numpy.nonzero(dark[top:bottom + 1].any(axis=0))[0]
    return pixels[top:bottom + 1, columns[0]:columns[-1] + 1]


def started(page):
    """The main window shows, its drawing area white, within a minute of opening the page."""
    began = time.monotonic()
    shot = page.wait_for(lambda s: page.find_client_top(s) is not None,
                         "the main window did not show")
    page.client_top = page.find_client_top(shot)
    check(page.status() in ("Running", None), "the page does not say Running")
    print(f"  the main window shows, {time.monotonic() - began:.1f} s after the page opened;"
          f" its client area at y {page.client_top}")


def heptagon(page, linux):
    """The heptagon typed as on the desktop, tab order and space bar included."""
    page.type_into(ANGLE_BOX, "15")
    page.keys(Keys.TAB, "150", Keys.TAB, "7", Keys.TAB, Keys.SPACE)
    shot = page.wait_for(lambda s: (page.area_at(s, page.client_top) != 255).any(),
                         "no polygon was drawn")
    time.sleep(0.3)
    shot = page.shot()
    area = page.area_at(shot, page.client_top)
    check(area is not None, "a bitmap pixel is not one block of device pixels", ("page", shot))
    differing = int((area != linux).any(axis=2).sum())
    check(differing == 0, f"the drawing area differs from the Linux build's in {differing}"
          " pixels", ("page", shot))
    return shot


def main():
    linux = numpy.asarray(Image.open(LINUX_AREA).convert("RGB"))
    drawn = int((linux != 255).any(axis=2).sum())
    check(drawn > 500, f"the Linux build drew no polygon ({drawn} pixels)")

    print("== Chromium, device pixel ratio 1")
    page = ChromiumPage(1)
    try:
        started(page)
        heptagon(page, linux)
        print(f"  the heptagon equals the Linux build's drawing area ({drawn} pixels drawn)")

        page.click(*ROTATE)
        first = page.area_at(page.shot(), page.client_top)
        page.wait_for(lambda s: (page.area_at(s, page.client_top) != first).any(),
                      "Rotuj did not turn the polygon")
        page.click(*STOP)
        time.sleep(0.3)
        stopped = page.area_at(page.shot(), page.client_top)
        time.sleep(0.5)
        check((page.area_at(page.shot(), page.client_top) == stopped).all(),
              "the polygon still turns after Ukonci rotaciu", ("page", page.shot()))
        print("  Rotuj turns it, Ukonci rotaciu stops it")

        # A speed below 10 is clamped with a message; processing waits for it, then goes on.
        before = page.shot()
        page.type_into(SPEED_BOX, "5")
        page.type_into(SIDES_BOX, "4")
        page.keys(Keys.TAB, Keys.SPACE)
        outside = lambda s: numpy.asarray(s)[:, 800:]  # right of the main window
        page.wait_for(lambda s: (outside(s) != outside(before)).any(),
                      "no message box appeared beside the main window")
        # Its text in the face and size a Linux desktop gives it, not the page's default.
        line = first_text_line(Image.open(LINUX_BOX).convert("RGB"))
        page.wait_for(lambda s: find_text(s, line) is not None,
                      "the message's text is not drawn as on the Linux desktop")
        # A click beside the box, on the main window it blocks, leaves the keys with the box.
        page.click(AREA[0] + 20, AREA[1] + 20)
        page.keys(Keys.ENTER)
        page.wait_for(lambda s: (outside(s) == outside(before)).all()
                      and (page.area_at(s, page.client_top) != stopped).any(),
                      "processing did not go on after the message was answered")
        print("  a clamp message appears, its text as on the Linux desktop; after a click beside"
              " it Enter answers it, and the square is drawn")
        # The speed is still 5: the same message again.
        page.click(*PROCESS)
        page.wait_for(lambda s: (outside(s) != outside(before)).any(),
                      "no message box appeared the second time")
        page.click(AREA[0] + 20, AREA[1] + 20)
        page.keys(Keys.ESCAPE)
        page.wait_for(lambda s: (outside(s) == outside(before)).all(),
                      "Esc did not answer the message after a click beside it")
        print("  after a click beside the next one, Esc answers it")

        # The page's focus elsewhere, on a control before the program as the browser's own come
        # before a page: Tab brings it back into the program, to the control that had it.
        page.type_into(SPEED_BOX, "10")
        drawn = page.area_at(page.shot(), page.client_top)
        page.click(*SIDES_BOX)
        page.driver.execute_script("""const away = document.createElement('button');
            away.textContent = 'away';
            away.style = 'position: fixed; right: 0; bottom: 0';
            document.body.prepend(away);
            away.focus();""")
        page.keys(Keys.TAB)
        page.select_all()
        page.keys("6", Keys.TAB, Keys.SPACE)
        page.wait_for(lambda s: (page.area_at(s, page.client_top) != drawn).any(),
                      "after Tab from outside the program, its keys did not reach it")
        print("  Tab from elsewhere on the page brings the keys back to the program")

        # "Pomoc", "O programe": the About window, with its picture.
        picture = numpy.asarray(Image.open(ABOUT_PICTURE).convert("RGB"))
        page.choose(69, 105, "O programe")
        shot = page.wait_for(lambda s: find(s, picture) is not None,
                             "the About window did not show its picture")
        print(f"  About shows its picture at {find(shot, picture)}")

        # About's close button in the title bar Qt draws on the page: 237 px right of the
        # picture's left edge, 46 px above its top.
        x, y = find(shot, picture)
        program_page.click(page.driver, x + 237, y - 46)
        page.wait_for(lambda s: find(s, picture) is None, "the About window did not close")

        # "Subor", "Koniec": the program ends, and the page says so in place of its windows.
        page.choose(24, 50, "Koniec")
        ended = "velkotvar skoncil. Obnovte stranku a spustite ho znova."
        page.wait_for(lambda s: page.line() == ended,
            "the page does not say that the program has ended")
        print("  Koniec ends the program, and the page says so")
    finally:
        page.close()

    print("== Chromium, device pixel ratio 2")
    page = ChromiumPage(2)
    try:
        started(page)
        heptagon(page, linux)
        print("  the same bitmap, each pixel a 2 x 2 block")
        # A press sets the centre on the bitmap pixel under it: the heptagon then moves by as
        # many pixels.
        x, y = 200, 260
        page.click(AREA[0] + x, AREA[1] + y)
        page.keys(Keys.SPACE)  # the focus stays on "Spracuj udaje"
        dx, dy = x - START_CENTRE[0], y - START_CENTRE[1]
        expected = numpy.full_like(linux, 255)
        expected[max(dy, 0):linux.shape[0] + min(dy, 0), max(dx, 0):linux.shape[1] + min(dx, 0)] = \
            linux[max(-dy, 0):linux.shape[0] - max(dy, 0), max(-dx, 0):linux.shape[1] - max(dx, 0)]
        page.wait_for(
            lambda s: (a := page.area_at(s, page.client_top)) is not None
            and (a == expected).all(), f"a press at ({x}, {y}) did not move the centre there")
        print(f"  a press at bitmap pixel ({x}, {y}) moved the centre onto it")
    finally:
        page.close()

    firefox(linux)


def firefox(linux):
    """Firefox ESR loads the page and draws the heptagon as Chromium and Linux do."""
    print("== Firefox ESR, on the X display")
    page = FirefoxPage()
    try:
        started(page)
        heptagon(page, linux)
        print("  the heptagon equals the Linux build's drawing area")
    finally:
        page.close()


def bad_loads():
    """Loads that go wrong say so in the page's line, in the program's language, with no
    uncaught error: a .wasm cut short, none at all (the server's 404), an error page in its
    place. And a load that goes right says, on a slow link, how much has arrived of how much."""
    print("== Chromium, loads that go wrong")
    failed = "velkotvar sa nepodarilo nahrat: "
    # What arrived of a cut download depends on which of its forms the server sent.
    for url, said in ((DAMAGED_URL, r"nahravanie sa prerusilo, prislo \d+,\d MB z \d+,\d MB"),
                      (MISSING_URL, r"server odpovedal 404 .*"),
                      (WRONG_URL, r"server poslal namiesto programu iny subor")):
        page = ChromiumPage(1, url, console_log=True)
        try:
            line = ""
            # The state before the line: the page writes its line first, so a line read after
            # "Failed" is the one that says why.
            for _ in range(300):
                state = page.status()
                line = page.line()
                if state == "Failed":
                    break
                time.sleep(0.1)
            check(re.fullmatch(re.escape(failed) + said +
                               re.escape(". Obnovte stranku a skuste to znova."), line),
                  f"the page does not say {said!r}: {line!r}",
                  ("damaged", page.shot()))
            uncaught = [e["message"] for e in page.driver.get_log("browser")
                        if "Uncaught" in e["message"]]
            check(not uncaught, f"uncaught errors: {uncaught}")
            print(f"  the page says: {line}")
        finally:
            page.close()

    print("== Chromium, 10 Mbit/s and 40 ms")
    page = ChromiumPage(1, URL, throttle=(10e6, 0.040))
    try:
        lines = []
        while page.status() != "Running" and len(lines) < 2000:
            line = page.line()
            if not lines or lines[-1] != line:
                lines.append(line)
            time.sleep(0.02)
        arrived = [float(x.replace(",", ".")) for x in
                   re.findall(r"^Nahravam velkotvar: (\d+,\d) MB z \d+,\d MB…$", "\n".join(lines),
                              re.M)]
        check(len(arrived) >= 3 and arrived == sorted(arrived) and arrived[-1] > arrived[0],
              f"the page's line did not count the bytes arriving: {lines}")
        print(f"  the line counted {len(arrived)} steps, {arrived[0]} to {arrived[-1]} MB of"
              f" the program, then said {lines[-1]!r}")
    finally:
        page.close()


if __name__ == "__main__":
    program_page.run_check("page-check", WORK, main, *([bad_loads] if DAMAGED_URL else []))
