"""The pictures of the README and the help page, made from the demo profile: the main window
with each shipped skin, the settings dialog, the entry dialog and the calendar. With QV_REFRESH_SCREENSHOTS=1
(tools/scripts/refresh_screenshots.sh) they replace docs/screenshots/; otherwise this case fails
when the committed set no longer matches what the program shows (a skin added, a window
resized) until they are refreshed."""
import os
import shutil
import subprocess
import time
import unittest

import commands
from context import ENV_REF as E
from context import ProgramCase

REPOSITORY = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
COMMITTED = os.path.join(REPOSITORY, "docs", "screenshots")
DEMO = "quilvesp-demo"


def picture_size(path):
    out = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, text=True, check=True)
    return tuple(int(v) for v in out.stdout.split())


def window_box(window):
    """Place and size of an X window on the screen, its frame included."""
    out = subprocess.run(["xwininfo", "-frame", "-id", window], env=E.env.env, capture_output=True, text=True,
                         check=True).stdout
    values = {}
    for line in out.splitlines():
        key, _, value = line.strip().partition(":")
        values[key] = value.strip()
    return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]), int(values["Width"]),
            int(values["Height"]))


@unittest.skipUnless(commands.available(), "needs the Windows cross compiler for the command helper")
class ScreenshotTests(ProgramCase):
    def setUp(self):
        super().setUp()
        self.out = os.path.join(E.artifacts, "screenshots")
        os.makedirs(self.out, exist_ok=True)
        # The demo profile of tools/scripts/run.sh, without automatic scrolling, so that the
        # panes show their first lines.
        for name in ("dates.txt", "events.txt", "aphorisms.txt"):
            with open(os.path.join(REPOSITORY, "examples", name), "rb") as f:
                E.env.write_file(f"{DEMO}/{name}", f.read())
        E.env.set_string("DatesFile001", E.env.win_path(f"{DEMO}/dates.txt"))
        E.env.set_string("EventsFile001", E.env.win_path(f"{DEMO}/events.txt"))
        E.env.set_string("RunsFile001", E.env.win_path(f"{DEMO}/aphorisms.txt"))
        E.env.set_number("Gradient", 1)
        E.env.set_number("WindowPosX", 100)
        E.env.set_number("WindowPosY", 100)

    def capture(self, name, box):
        x, y, width, height = box
        whole = os.path.join(E.env.root, "screen.png")
        E.env.screenshot(whole)
        shutil.copyfile(whole, os.path.join(self.out, f"screen-{name}.png"))  # to see what was cut
        path = os.path.join(self.out, f"{name}.png")
        subprocess.run(["convert", whole, "-crop", f"{width}x{height}+{x}+{y}", "+repage", "-strip", path],
                       check=True, timeout=60)
        return path

    def main_window(self, name):
        E.env.xdotool("mousemove", "1010", "760")  # no tooltip over the window
        time.sleep(1.5)  # the clock, the ticker and both panes painted
        g = E.env.window_geometry()
        self.assertIsNotNone(g, "the main window is not on the screen")
        return self.capture(f"main-{name}", (g["x"], g["y"], g["width"], g["height"]))

    def test_main_window_with_each_skin_the_settings_and_the_calendar(self):
        made = []
        p = self.start()
        try:
            made.append(self.main_window("builtin"))
            self.assertTrue(commands.post_command(1007), "the main window was not found")
            dialog = E.env.find_window("Настройки")
            self.assertIsNotNone(dialog, "the settings dialog did not open")
            time.sleep(0.5)  # its pages paint after the window is shown
            dialog = dialog["id"]
            made.append(self.capture("settings", window_box(dialog)))
            E.env.xdotool("key", "--window", dialog, "Escape")
            self.assertIsNone(E.env.find_window("Настройки", seconds=8, gone=True))
            self.assertTrue(commands.post_command(1020), "the main window was not found")
            entry = E.env.find_window("Новая запись")
            self.assertIsNotNone(entry, "the entry dialog did not open")
            # A click in the text box: the settings dialog that went before leaves no window active.
            E.env.xdotool("mousemove", str(entry["x"] + 200), str(entry["y"] + 16))
            E.env.xdotool("click", "1")
            time.sleep(0.3)
            E.env.xdotool("type", "--delay", "60", "Ivan")
            time.sleep(0.5)
            made.append(self.capture("entry", window_box(entry["id"])))
            E.env.xdotool("key", "--window", entry["id"], "Escape")
            self.assertIsNone(E.env.find_window("Новая запись", seconds=8, gone=True))
            g = E.env.window_geometry()
            E.env.xdotool("mousemove", str(g["x"] + 200), str(g["y"] + 20))
            E.env.xdotool("key", "F4")
            calendar = E.env.find_window("Calendar", seconds=10)
            self.assertIsNotNone(calendar, "F4 did not open the calendar")
            time.sleep(0.5)
            made.append(self.capture("calendar", (calendar["x"], calendar["y"], calendar["width"],
                                                  calendar["height"])))
        finally:
            self.assertTrue(E.env.close(p))

        skins = sorted(f for f in os.listdir(os.path.join(E.env.build_dir, "skins")) if f.endswith(".qvs"))
        self.assertTrue(skins, "no sample skin was built")
        for skin in skins:
            target = E.env.host_path(f"{DEMO}/{skin}")
            shutil.copyfile(os.path.join(E.env.build_dir, "skins", skin), target)
            p = self.start(E.env.win_path(f"{DEMO}/{skin}"))
            try:
                made.append(self.main_window(os.path.splitext(skin)[0].lower()))
            finally:
                self.assertTrue(E.env.close(p))

        if os.environ.get("QV_REFRESH_SCREENSHOTS") == "1":
            shutil.rmtree(COMMITTED, ignore_errors=True)
            os.makedirs(COMMITTED)
            for made_path in made:
                shutil.copyfile(made_path, os.path.join(COMMITTED, os.path.basename(made_path)))
        # The committed pictures are these, at these sizes: anything else means they are stale.
        names = sorted(os.path.basename(m) for m in made)
        committed = sorted(f for f in os.listdir(COMMITTED) if f.endswith(".png")) if os.path.isdir(COMMITTED) else []
        self.assertEqual(committed, names, "docs/screenshots is stale: run tools/scripts/refresh_screenshots.sh")
        for made_path in made:
            self.assertEqual(picture_size(os.path.join(COMMITTED, os.path.basename(made_path))),
                             picture_size(made_path),
                             f"{os.path.basename(made_path)} changed size: run tools/scripts/refresh_screenshots.sh")
