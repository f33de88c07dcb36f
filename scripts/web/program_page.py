"""What page-check.py, device-check.py and bench.py know of the program's page: where the main
window's controls are, how to find the window in a screenshot, the headless Chromium they open it
in, and how a check fails."""

import json
import os
import sys

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import window_map  # noqa: E402

# Where the main window's controls are, in its client area: from its description
# (scripts/window_map.py).
AREA = window_map.AREA  # the drawing area: left, top, width, height
ANGLE_BOX, SPEED_BOX, RADIUS_BOX, SIDES_BOX, PROCESS, ROTATE, STOP = (
    window_map.CENTRE[window_map.ROLES[role]]
    for role in ("ANGLE", "SPEED", "RADIUS", "SIDES", "PROCESS", "ROTATE", "STOP"))
START_CENTRE = window_map.START_CENTRE


class Failed(Exception):
    pass


def checker(work):
    """check(condition, what, (name, screenshot)...): fails with WHAT where CONDITION does not
    hold, and leaves the screenshots in the folder WORK as NAME.png."""
    def check(condition, what, *shots):
        if not condition:
            for name, shot in shots:
                shot.save(f"{work}/{name}.png")
            raise Failed(what)
    return check


def area_at(pixels, top, ratio=1):
    """The drawing area as bitmap pixels, from a screenshot's PIXELS (an array) whose client
    area starts at TOP (CSS pixels); None where, at a RATIO of 2, a bitmap pixel is not a 2 x 2
    block of device pixels."""
    left, area_top, width, height = AREA
    r = ratio
    pixels = pixels[(area_top + top) * r:(area_top + top + height) * r, left * r:(left + width) * r]
    if r == 1:
        return pixels
    blocks = pixels.reshape(height, r, width, r, pixels.shape[-1])
    if not (blocks == blocks[:, :1, :, :1]).all():
        return None
    return blocks[:, 0, :, 0]


def find_client_top(pixels, ratio=1):
    """Where the main window's controls start, below its title bar and menu bar: 24 px above the
    first row of the drawing area, which is white when the program starts, and has the window's
    grey above and below it."""
    left, area_top, width, height = AREA
    r = ratio
    for top in range(1, 80):
        area = area_at(pixels, top, r)
        if area is None or area.shape[0] < height or not (area == 255).all():
            continue
        above = pixels[(area_top + top) * r - 1, left * r:(left + width) * r]
        below = pixels[(area_top + top + height) * r, left * r:(left + width) * r]
        if (above != 255).any() and (below != 255).any():
            return top
    return None


def chromium(ratio=1, console_log=False, network_log=False):
    """Headless Chromium, 1280 x 1024 CSS pixels at device pixel RATIO, a fresh profile, WebGL
    through SwiftShader (no GPU here), through Debian's chromedriver. CONSOLE_LOG keeps the page's
    console for get_log("browser"), NETWORK_LOG its DevTools events for get_log("performance")."""
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--use-angle=swiftshader",
                     "--enable-unsafe-swiftshader", "--window-size=1280,1024",
                     f"--force-device-scale-factor={ratio}", "--hide-scrollbars"):
        options.add_argument(argument)
    logs = {**({"browser": "ALL"} if console_log else {}),
            **({"performance": "ALL"} if network_log else {})}
    if logs:
        options.set_capability("goog:loggingPrefs", logs)
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def throttle(driver, bits=None, latency=0.0):
    """Chromium's network throttled to BITS a second each way and LATENCY seconds; without BITS,
    not at all."""
    rate = bits / 8 if bits else -1
    driver.execute_cdp_cmd("Network.enable", {})
    driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
        "offline": False, "latency": latency * 1000, "downloadThroughput": rate,
        "uploadThroughput": rate})


def wire_bytes(driver, counted):
    """Chromium's count of the bytes that came over the network since its performance log was
    last read (a browser from chromium(network_log=True)), of each response for which
    COUNTED(response) holds: the DevTools protocol's Network.Response."""
    counting, sent = set(), 0
    for entry in driver.get_log("performance"):
        message = json.loads(entry["message"])["message"]
        params = message.get("params", {})
        if message["method"] == "Network.responseReceived" and counted(params["response"]):
            counting.add(params["requestId"])
        elif message["method"] == "Network.loadingFinished" and params["requestId"] in counting:
            sent += params["encodedDataLength"]
    return sent


def run_check(name, work, *steps):
    """Runs a check's STEPS in turn; a failure ends it with its message and where its
    screenshots are in WORK."""
    try:
        for step in steps:
            step()
    except Failed as failure:
        print(f"{name}: {failure} (screenshots in {work})", file=sys.stderr)
        sys.exit(1)


def click(driver, x, y):
    """A press and release of the mouse at (X, Y) CSS pixels of the page."""
    actions = ActionChains(driver)
    actions.w3c_actions.pointer_action.move_to_location(x, y)
    actions.w3c_actions.pointer_action.click()
    actions.perform()


def select_all(driver):
    ActionChains(driver).key_down(Keys.CONTROL).send_keys("a").key_up(Keys.CONTROL).perform()
