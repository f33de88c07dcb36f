"""What page-check.py, device-check.py and bench.py know of the program's page: where the main
window's controls are, how to find the window in a screenshot, the headless Chromium they open it
in, and how a check fails."""

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

# Where the main window's controls are, in its client area (the window descriptions).
AREA = (248, 24, 489, 481)  # the drawing area: left, top, width, height
ANGLE_BOX = (152 + 44, 8 + 10)
SPEED_BOX = (152 + 44, 40 + 10)
RADIUS_BOX = (152 + 44, 72 + 10)
SIDES_BOX = (152 + 44, 112 + 10)
PROCESS = (152 + 44, 160 + 16)  # "Spracuj udaje"
ROTATE = (152 + 44, 208 + 14)  # "Rotuj"
STOP = (152 + 44, 256 + 16)  # "Ukonci rotaciu"
# The program starts with its centre at (250, 250), counted from the area's bottom.
START_CENTRE = (250, 481 - 250)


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


def click(driver, x, y):
    """A press and release of the mouse at (X, Y) CSS pixels of the page."""
    actions = ActionChains(driver)
    actions.w3c_actions.pointer_action.move_to_location(x, y)
    actions.w3c_actions.pointer_action.click()
    actions.perform()


def select_all(driver):
    ActionChains(driver).key_down(Keys.CONTROL).send_keys("a").key_up(Keys.CONTROL).perform()
