#!/usr/bin/python3
"""The page over a slow link and with none, served by Debian's nginx as a school's server would,
in headless Chromium:

    offline-check.py WORK_FOLDER PORT

WORK_FOLDER/nginx/nginx.conf serves WORK_FOLDER/served (a link to the build's folder) on
127.0.0.1:PORT and logs the bytes it sends of each file to WORK_FOLDER/nginx/access.log
("URI STATUS BYTES"); WORK_FOLDER/next is a newer build of the page. Checked:
  1. the first visit at 3 Mbit/s and 40 ms: the window within 15 s, the page's line counting the
     program's bytes as they arrive, at most 3.4 MB of velkotvar.wasm over the wire (Chromium's
     own count, and the server's for the whole visit, the service worker's fetches included),
     and nothing that Chromium's installability check objects to;
  2. with nginx stopped, a reload: the same pixels as online, before and after "Spracuj udaje";
  3. the newer build put on the server: it reaches the page within two visits, whole;
  4. WORK_FOLDER/damaged, a build whose velkotvar.wasm and its twins are cut short, and a
     browser without WebAssembly: the page's line says so, and no error goes uncaught.
"""

import io
import os
import re
import signal
import subprocess
import sys
import time

import numpy
from PIL import Image

import program_page
from program_page import PROCESS

WORK, PORT = sys.argv[1], int(sys.argv[2])
URL = f"http://127.0.0.1:{PORT}/"
NGINX = os.path.join(WORK, "nginx")
WASM_MOST = 3.4e6

check = program_page.checker(WORK)


def start_nginx():
    server = subprocess.Popen(["nginx", "-c", os.path.join(NGINX, "nginx.conf"), "-p", NGINX])
    for _ in range(100):
        try:
            with open(os.path.join(NGINX, "nginx.pid")) as pid:
                if pid.read().strip():
                    return server
        except FileNotFoundError:
            pass
        time.sleep(0.05)
    check(False, "nginx did not start")


def stop_nginx(server):
    server.send_signal(signal.SIGQUIT)
    server.wait(30)


def served_bytes(name):
    """What nginx has sent of NAME so far: its bytes, headers included, and the statuses."""
    sent, statuses = 0, []
    with open(os.path.join(NGINX, "access.log")) as log:
        for line in log:
            uri, status, size = line.split()
            if uri == "/" + name:
                sent += int(size)
                statuses.append(status)
    return sent, statuses


class Visit:
    """Chromium with one profile for all visits, its network log kept."""

    def __init__(self):
        self.driver = program_page.chromium(console_log=True, network_log=True)
        self.driver.set_script_timeout(120)

    def throttle(self, bits=None, latency=0.0):
        program_page.throttle(self.driver, bits, latency)

    def open(self, seconds=60):
        """Opens the page; returns its lines while it loaded and the seconds to its window."""
        self.driver.get("about:blank")
        self.driver.get_log("performance")  # what came before
        started = time.monotonic()
        self.driver.execute_script("window.location.href = arguments[0]", URL)
        lines = []
        while time.monotonic() - started < seconds:
            try:
                state, line = self.driver.execute_script(
                    "return [window.velkotvarStatus, document.getElementById('status')"
                    ".textContent]")
            except Exception:  # the page is between documents
                state, line = None, None
            if line and (not lines or lines[-1] != line):
                lines.append(line)
            if state in ("Running", "Failed", "Ended"):
                break
            time.sleep(0.05)
        took = time.monotonic() - started
        check(state == "Running", f"the page did not start: {lines}", ("load", self.shot()))
        uncaught = [e["message"] for e in self.driver.get_log("browser")
                    if "Uncaught" in e["message"]]
        check(not uncaught, f"uncaught errors: {uncaught}")
        return lines, took

    def failed(self):
        """Opens the page where it cannot start; returns its line once it says so, after
        checking that no error went uncaught."""
        self.driver.get(URL)
        for _ in range(600):
            if self.driver.execute_script("return window.velkotvarStatus") == "Failed":
                break
            time.sleep(0.05)
        uncaught = [e["message"] for e in self.driver.get_log("browser")
                    if "Uncaught" in e["message"]]
        check(not uncaught, f"uncaught errors: {uncaught}")
        return self.driver.execute_script("return document.getElementById('status').textContent")

    def wire_bytes(self, name):
        """Chromium's count of the bytes that came over the wire for NAME since the page opened."""
        return program_page.wire_bytes(self.driver,
                                       lambda response: response["url"].endswith("/" + name))

    def kept(self):
        """The names of the caches the page's worker keeps, once it has one ready."""
        return self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            navigator.serviceWorker.ready.then(() => caches.keys()).then(done, () => done(null));
        """)

    def wait_kept(self, condition, what):
        for _ in range(600):
            names = self.kept()
            if names and condition(names):
                return names
            time.sleep(0.1)
        check(False, what)

    def shot(self):
        return Image.open(io.BytesIO(self.driver.get_screenshot_as_png())).convert("RGB")

    def window_and_triangle(self):
        """The page once its window shows, and again after "Spracuj udaje" has drawn the
        triangle of the starting texts."""
        first = numpy.asarray(self.shot())
        top = program_page.find_client_top(first)
        check(top is not None, "no main window in the page", ("window", Image.fromarray(first)))
        program_page.click(self.driver, PROCESS[0], top + PROCESS[1])
        for _ in range(100):
            drawn = numpy.asarray(self.shot())
            area = program_page.area_at(drawn, top)
            if area is not None and (area != 255).any():
                return first, drawn
            time.sleep(0.05)
        check(False, "Spracuj udaje drew nothing", ("process", Image.fromarray(drawn)))

    def close(self):
        if self.driver:
            self.driver.quit()
            self.driver = None


def main():
    server = start_nginx()
    visit = Visit()
    try:
        print("== the first visit, at 3 Mbit/s and 40 ms, through nginx")
        visit.throttle(3e6, 0.040)
        lines, took = visit.open()
        arrived = re.findall(r"^Nahravam velkotvar: (\d+,\d) MB z \d+,\d MB…$", "\n".join(lines),
                             re.M)
        check(took <= 15, f"the window showed after {took:.1f} s")
        check(len(set(arrived)) >= 3, f"the line did not count the bytes arriving: {lines}")
        wasm = visit.wire_bytes("velkotvar.wasm")
        check(0 < wasm <= WASM_MOST, f"{wasm} bytes of velkotvar.wasm came over the wire")
        print(f"  the window after {took:.1f} s; the line counted {len(set(arrived))} steps;"
              f" velkotvar.wasm: {wasm} bytes over the wire")
        visit.throttle()
        names = visit.wait_kept(lambda n: len(n) == 1, "the service worker kept nothing")
        sent, statuses = served_bytes("velkotvar.wasm")
        check(sent <= WASM_MOST, f"nginx sent {sent} bytes of velkotvar.wasm in the first visit"
                                 f" ({statuses})")
        print(f"  the service worker keeps {names[0]!r}; nginx sent {sent} bytes of"
              f" velkotvar.wasm in all ({' '.join(statuses)})")
        errors = visit.driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})
        check(errors.get("installabilityErrors") == [], f"not installable: {errors}")
        print("  Chromium finds it installable")
        online = visit.window_and_triangle()

        print("== with nginx stopped")
        stop_nginx(server)
        lines, took = visit.open()
        offline = visit.window_and_triangle()
        for what, a, b in zip(("the window", "the triangle"), online, offline):
            check(a.shape == b.shape and (a == b).all(), f"{what} is not as online",
                  ("online", Image.fromarray(a)), ("offline", Image.fromarray(b)))
        print(f"  a reload draws the same pixels as online, the window after {took:.1f} s")

        print("== a newer build on the server")
        served = os.path.join(WORK, "served")
        os.remove(served)
        os.symlink(os.path.join(WORK, "next"), served)
        server = start_nginx()
        newer = open(os.path.join(WORK, "next", "service-worker.js")).read()
        build = re.search(r"' ([0-9a-f]{16})';", newer).group(1)
        for number in (1, 2):
            visit.open()
            marked = visit.driver.execute_script(
                "return document.documentElement.outerHTML.includes('the next build')")
            print(f"  visit {number}: {'the newer build' if marked else 'the build before'}")
            if marked:
                break
            visit.wait_kept(lambda n: len(n) == 1 and n[0].endswith(build),
                            "the newer build was not kept in place of the old")
        check(marked, "the newer build did not reach the page in two visits")
        visit.close()

        print("== loads that go wrong")
        os.remove(served)
        os.symlink(os.path.join(WORK, "damaged"), served)
        for what, script, said in (
                ("velkotvar.wasm cut short", None,
                 r"velkotvar sa nepodarilo nahrat: nahravanie sa prerusilo, prislo \d+,\d MB z"
                 r" \d+,\d MB\. Obnovte stranku a skuste to znova\."),
                ("a browser without WebAssembly", "delete window.WebAssembly;",
                 r"velkotvar tu nemoze bezat: tento prehliadac nepozna WebAssembly\. Otvorte"
                 r" stranku v novsom prehliadaci\.")):
            visit = Visit()
            if script:
                visit.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                             {"source": script})
            line = visit.failed()
            check(re.fullmatch(said, line), f"{what}: the page says {line!r}",
                  ("failed", visit.shot()))
            print(f"  {what}: {line}")
            visit.close()
    finally:
        visit.close()
        if server.poll() is None:
            stop_nginx(server)


if __name__ == "__main__":
    program_page.run_check("offline-check", WORK, main)
