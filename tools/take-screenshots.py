#!/usr/bin/env python3
"""Takes the README's screenshots from the real stand-alone app: its own JACK dummy server and
Xvfb display, driven with xdotool. Writes screenshot-*.png into OUT_DIR.

Usage: tools/take-screenshots.py APP OUT_DIR"""

import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))

import e2e_env  # noqa: E402
from test_standalone import App, write_jack_settings  # noqa: E402

# Atoms JUCE's window code asks for without creating them; with no window manager on the
# display, a missing one ends the app with BadAtom when a dialog opens.
WINDOW_MANAGER_ATOMS = [
    "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_WINDOW_TYPE_DIALOG",
    "_NET_WM_WINDOW_TYPE_POPUP_MENU", "_NET_WM_WINDOW_TYPE_COMBO", "_NET_WM_STATE",
    "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_HIDDEN", "_NET_WM_STATE_FULLSCREEN",
    "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_ABOVE",
    "_NET_WM_STATE_MODAL", "_NET_WM_ICON", "_NET_WM_PID", "_NET_WM_NAME", "_NET_FRAME_EXTENTS",
    "_NET_ACTIVE_WINDOW", "_NET_SUPPORTED", "_MOTIF_WM_HINTS", "WM_PROTOCOLS", "WM_DELETE_WINDOW",
    "WM_STATE", "WM_CHANGE_STATE", "_NET_WM_PING", "_NET_WM_USER_TIME", "UTF8_STRING",
]


class Driver:
    def __init__(self, session, app):
        self.session = session
        self.x, self.y, self.width, self.height = app.geometry()

    def click(self, x, y):
        """A click at window coordinates (title bar included)."""
        self.session.run(["xdotool", "mousemove", str(self.x + x), str(self.y + y), "click", "1"],
                         timeout=20)
        time.sleep(0.6)

    def key(self, *names):
        for name in names:
            self.session.run(["xdotool", "key", name], timeout=20)
            time.sleep(0.3)
        time.sleep(0.5)

    def shoot(self, path, width=None, height=None):
        """The window's area of the screen, so that pop-ups over it are in the picture."""
        crop = "%dx%d+%d+%d" % (width or self.width, height or self.height, self.x, self.y)
        self.session.run(["import", "-window", "root", "-crop", crop, "+repage", path],
                         timeout=60)
        print("wrote", path, flush=True)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)

    app_path = os.path.abspath(sys.argv[1])
    out = os.path.abspath(sys.argv[2])

    with tempfile.TemporaryDirectory() as work, e2e_env.Session(work) as session:
        write_jack_settings(session)
        session.start_jack()
        session.start_x()
        for atom in WINDOW_MANAGER_ATOMS:
            session.run(["xprop", "-root", "-f", atom, "8s", "-set", atom, "x"], timeout=20)

        app = App(session, app_path, ["--pose", "chords-05"], "app")
        driver = Driver(session, app)
        time.sleep(2.0)
        app.focus()

        driver.key("space")
        driver.shoot(os.path.join(out, "screenshot-stopped.png"))

        # Four bars per chord: the queued roll stays on screen for seconds.
        driver.click(568, 389)
        driver.key("space")
        time.sleep(1.5)
        driver.shoot(os.path.join(out, "screenshot-main.png"))

        driver.key("r")
        driver.shoot(os.path.join(out, "screenshot-queued-roll.png"))

        driver.click(499, 389)
        time.sleep(6.0)
        driver.key("e")
        driver.click(128, 200)
        driver.shoot(os.path.join(out, "screenshot-ear-workout.png"))
        driver.key("e")

        driver.click(805, 390)
        driver.shoot(os.path.join(out, "screenshot-output-menu.png"))
        driver.key("Escape")

        driver.click(888, 57)
        driver.shoot(os.path.join(out, "screenshot-top-menu.png"), width=driver.width + 140)
        driver.key("Escape")

        driver.click(888, 57)
        driver.key("Up", "Return")
        time.sleep(1.0)
        driver.shoot(os.path.join(out, "screenshot-about.png"))


if __name__ == "__main__":
    main()
