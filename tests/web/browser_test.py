#!/usr/bin/python3
"""The browser build end to end in headless Chromium (through chromedriver's WebDriver): the
page loads, taps go from the title through the sign-up to a rally in the lobby, and after a
reload the profile is still there. Exits 77 (skipped) when there is no web build.

  browser_test.py --site build/web/site [--shots DIR]
"""
import argparse
import base64
import functools
import http.server
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

SKIP = 77
LOGICAL_WIDTH, LOGICAL_HEIGHT = 1080, 1920


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def serve(site):
    handler = functools.partial(QuietHandler, directory=site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", free_port()), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class WebDriver:
    def __init__(self, port):
        self.base = f"http://127.0.0.1:{port}"
        self.session = None

    def call(self, method, path, body=None):
        data = json.dumps(body).encode() if body is not None else None
        request = urllib.request.Request(self.base + path, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=120) as answer:
                return json.loads(answer.read() or b"{}").get("value")
        except urllib.error.HTTPError as error:
            raise RuntimeError(f"{method} {path}: {error.read().decode(errors='replace')[:400]}")

    def start(self, profile_dir):
        options = {
            "binary": shutil.which("chromium") or "/usr/bin/chromium",
            "args": ["--headless=new", "--no-sandbox", "--disable-dev-shm-usage", f"--user-data-dir={profile_dir}",
                     "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--mute-audio"],
            # A phone: 432 x 768 CSS pixels at 2.5 device pixels each (1080 x 1920), with touch.
            "mobileEmulation": {"deviceMetrics": {"width": 432, "height": 768, "pixelRatio": 2.5, "touch": True}},
        }
        value = self.call("POST", "/session", {"capabilities": {"alwaysMatch": {
            "browserName": "chrome", "goog:chromeOptions": options}}})
        self.session = value["sessionId"]

    def s(self, path):
        return f"/session/{self.session}{path}"

    def go(self, url):
        self.call("POST", self.s("/url"), {"url": url})

    def js(self, script, *args):
        return self.call("POST", self.s("/execute/sync"), {"script": script, "args": list(args)})

    def tap(self, x, y):
        """A finger tap at logical coordinates of the game's 1080 x 1920 screen."""
        rect = self.js("const r = document.getElementById('canvas').getBoundingClientRect();"
                       "return [r.left, r.top, r.width, r.height];")
        vx = round(rect[0] + x * rect[2] / LOGICAL_WIDTH)
        vy = round(rect[1] + y * rect[3] / LOGICAL_HEIGHT)
        self.call("POST", self.s("/actions"), {"actions": [{
            "type": "pointer", "id": "finger", "parameters": {"pointerType": "touch"},
            "actions": [{"type": "pointerMove", "duration": 0, "x": vx, "y": vy, "origin": "viewport"},
                        {"type": "pointerDown", "button": 0}, {"type": "pause", "duration": 100},
                        {"type": "pointerUp", "button": 0}]}]})
        self.call("DELETE", self.s("/actions"))

    def type_into_keyboard(self, text):
        element = self.call("POST", self.s("/element"), {"using": "css selector", "value": "#keyboard"})
        element_id = next(iter(element.values()))
        self.call("POST", self.s(f"/element/{element_id}/value"), {"text": text})

    def screenshot(self, path):
        with open(path, "wb") as out:
            out.write(base64.b64decode(self.call("GET", self.s("/screenshot"))))

    def quit(self):
        if self.session:
            self.call("DELETE", self.s(""))


def wait_for(what, check, seconds=60.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = check()
        if value:
            return value
        time.sleep(0.25)
    raise AssertionError(f"timed out waiting for {what}")


def state(driver):
    return json.loads(driver.js("return Module.ccall('edgeball_state', 'string', [], []);"))


def wait_scene(driver, name, seconds=60.0):
    wait_for(f"scene {name}", lambda: state(driver).get("scene") == name, seconds)


def load(driver, url):
    driver.go(url)
    return wait_for("the first frame", lambda: driver.js(
        "return window.edgeballPage && window.edgeballPage.firstFrameMs;"), 90.0)


def play(driver, url, shots):
    first_frame = load(driver, url)
    print(f"first frame {first_frame:.0f} ms after the navigation started")
    wait_scene(driver, "Title")
    time.sleep(1.0)
    if shots:
        driver.screenshot(os.path.join(shots, "title.png"))
    driver.tap(540, 960)                      # the title: on to the sign-up
    time.sleep(1.5)                           # the sign-up panel comes in
    driver.tap(540, 580)                      # the name field: the page's keyboard field takes the focus
    wait_for("the keyboard field", lambda: driver.js("return window.edgeballPage.typing;"), 10)
    driver.type_into_keyboard("Mi")           # key presses, as from a desktop keyboard
    for letter in "na":                       # edits without key presses, as from a phone's keyboard
        driver.js("document.getElementById('keyboard').dispatchEvent("
                  "new InputEvent('input', {data: arguments[0], inputType: 'insertText'}));", letter)
    time.sleep(0.5)
    driver.tap(430, 840)                      # a nation
    time.sleep(0.3)
    driver.tap(320, 1340)                     # touch controls
    time.sleep(0.3)
    driver.tap(540, 1540)                     # OK
    wait_for("the name in the profile", lambda: state(driver)["profile"].get("userName") == "Mina", 20)
    time.sleep(2.0)
    driver.tap(960, 1700)                     # skip the tutorial ...
    time.sleep(1.0)
    driver.tap(340, 1060)                     # ... yes
    wait_scene(driver, "Main")
    time.sleep(1.5)
    driver.tap(540, 1300)                     # serve: a rally with the training partner
    wait_for("gold from the rally", lambda: state(driver)["profile"].get("gold", 0) > 0, 30)
    print(f"rally in the lobby: gold {state(driver)['profile']['gold']}")
    time.sleep(2.0)
    if shots:
        driver.screenshot(os.path.join(shots, "lobby.png"))
    wait_for("the profile saved to IndexedDB", lambda: driver.js("return window.edgeballPage.saves;") > 0, 20)
    saved_gold = state(driver)["profile"]["gold"]
    driver.js("Module.ccall('edgeball_page_hidden', null, [], []);")
    saves = driver.js("return window.edgeballPage.saves;")
    wait_for("the last save", lambda: driver.js("return window.edgeballPage.saves;") > saves, 20)

    load(driver, url)                         # a reload: the profile comes back from IndexedDB
    profile = wait_for("the profile after the reload", lambda: state(driver).get("profile"), 30)
    assert profile.get("userName") == "Mina", f"name after reload: {profile.get('userName')!r}"
    assert profile.get("gold", 0) >= saved_gold, f"gold after reload {profile.get('gold')} < {saved_gold}"
    print(f"after the reload: {profile['userName']}, gold {profile['gold']}")
    if shots:
        wait_scene(driver, "Title")
        driver.tap(540, 960)
        wait_scene(driver, "Main")
        time.sleep(1.5)
        driver.tap(540, 1580)                 # Challenge ...
        time.sleep(1.5)
        driver.tap(388, 1350)                 # ... against the first opponent
        wait_for("a match", lambda: state(driver)["fields"].get("GameManager.isMatch"), 30)
        time.sleep(4.0)
        driver.tap(540, 1300)                 # serve
        time.sleep(1.0)
        driver.screenshot(os.path.join(shots, "match.png"))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--shots")
    args = parser.parse_args()
    if not os.path.exists(os.path.join(args.site, "edgeball.wasm")):
        print(f"no web build in {args.site}; skipped")
        return SKIP
    chromedriver = shutil.which("chromedriver") or "/usr/bin/chromedriver"
    if not os.path.exists(chromedriver):
        print("no chromedriver (Debian chromium-driver); skipped")
        return SKIP
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)
    server = serve(args.site)
    port = free_port()
    driver_process = subprocess.Popen([chromedriver, f"--port={port}"], stdout=subprocess.DEVNULL,
                                      stderr=subprocess.DEVNULL)
    profile_dir = tempfile.mkdtemp(prefix="edgeball-browser-")
    driver = WebDriver(port)
    try:
        wait_for("chromedriver", lambda: _ready(driver), 30)
        driver.start(profile_dir)
        play(driver, f"http://127.0.0.1:{server.server_address[1]}/index.html", args.shots)
        print("browser test passed")
        return 0
    finally:
        try:
            driver.quit()
        except Exception:
            pass
        driver_process.terminate()
        driver_process.wait(10)
        server.shutdown()
        shutil.rmtree(profile_dir, ignore_errors=True)


def _ready(driver):
    try:
        return driver.call("GET", "/status").get("ready")
    except Exception:
        return False


if __name__ == "__main__":
    sys.exit(main())
