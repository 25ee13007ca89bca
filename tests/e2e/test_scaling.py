"""End-to-end cases of the program at 100, 150 and 200 % (the prefix's LogPixels): the window's size
is the skin's times the scale, the outline cuts it as the scaled picture says, the text and the
cursor grow with the scale, the scaled Exit button ends the program; the calendar, the about
window and the sample skins scale too, and the settings dialog clips no text."""
import os
import struct
import subprocess
import time
import unittest

import commands
from context import ENV_REF as E
from context import ProgramCase
from test_window import BLACK, ROOT, cp1251_lines

DPIS = (96, 144, 192)
DESKTOP = r"HKCU\Control Panel\Desktop"
BUILTIN_RECORD = os.path.join(ROOT, "resources", "assets", "skin104.bin")
PEBBLE_PICTURE = os.path.join(ROOT, "skins", "pebble", "pebble.bmp")
PEBBLE_REGION_COLOR = (200, 0)


def set_dpi(dpi):
    E.env.reg("add", DESKTOP, "/v", "LogPixels", "/t", "REG_DWORD", "/d", str(dpi), "/f")


def scaled(v, dpi):
    """The program's rounding rule: v * dpi / 96 to the nearest pixel, halves up."""
    return (2 * v * dpi + 96) // 192


def source_pixel(x, dpi):
    """The skin pixel whose scaled span holds x."""
    return (2 * 96 * x + 96 - 1) // (2 * dpi)


def builtin_rectangle(offset):
    with open(BUILTIN_RECORD, "rb") as f:
        return struct.unpack_from("<4i", f.read(), offset)


def rgb(path, x=None, y=None, width=None, height=None):
    """The pixels of a picture (or of a rectangle of it) as rows of (r, g, b)."""
    crop = [] if x is None else ["-crop", f"{width}x{height}+{x}+{y}", "+repage"]
    size = subprocess.run(["convert", path, *crop, "-format", "%w %h", "info:"], capture_output=True, text=True,
                          check=True).stdout.split()
    w, h = int(size[0]), int(size[1])
    raw = subprocess.run(["convert", path, *crop, "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
    return [[tuple(raw[3 * (j * w + i):3 * (j * w + i) + 3]) for i in range(w)] for j in range(h)]


def text_rows(rows, brighter_than=180):
    """How many rows of a screenshot's area hold a pixel of light text."""
    return sum(1 for row in rows if any(min(p) > brighter_than for p in row))


class ScalingTests(ProgramCase):
    def cursor_width(self, x, y):
        """The width of the cursor shown at a point of the screen."""
        out = E.env.cursor_at(x, y).split()
        return int(out[0].split("x")[0]) if out else 0

    def setUp(self):
        super().setUp()
        E.env.set_number("WindowPosX", 100)
        E.env.set_number("WindowPosY", 100)
        runs = E.env.write_file("data/scaling.txt", cp1251_lines("Ж" * 60))
        E.env.set_string("RunsFile001", runs)

    def tearDown(self):
        set_dpi(96)

    def test_builtin_window_text_and_exit_button_scale(self):
        heights, cursors = {}, {}
        exit_rect = builtin_rectangle(48)
        ticker = builtin_rectangle(352)
        for dpi in DPIS:
            with self.subTest(dpi=dpi):
                set_dpi(dpi)
                p = self.start()
                g = E.env.window_geometry()
                self.assertEqual((g["width"], g["height"]), (scaled(400, dpi), scaled(300, dpi)))
                time.sleep(1.5)  # the ticker's text has come into its strip
                shot = E.env.screenshot(os.path.join(E.artifacts, f"scaled-builtin-{dpi}.png"))
                left, top = g["x"] + scaled(ticker[0], dpi), g["y"] + scaled(ticker[1], dpi)
                heights[dpi] = text_rows(rgb(shot, left, top, scaled(ticker[2], dpi) - scaled(ticker[0], dpi),
                                             scaled(ticker[3], dpi) - scaled(ticker[1], dpi)))
                if E.env.cursor_tool():
                    cursors[dpi] = self.cursor_width(g["x"] + scaled(200, dpi), g["y"] + scaled(150, dpi))
                # A click at the scaled Exit button's centre ends the program.
                cx = g["x"] + (scaled(exit_rect[0], dpi) + scaled(exit_rect[2], dpi)) // 2
                cy = g["y"] + (scaled(exit_rect[1], dpi) + scaled(exit_rect[3], dpi)) // 2
                E.env.xdotool("mousemove", str(cx), str(cy))
                time.sleep(0.3)
                E.env.xdotool("click", "1")
                try:
                    p.wait(timeout=30)
                except subprocess.TimeoutExpired:
                    self.assertTrue(E.env.close(p))
                    self.fail(f"the Exit button at {dpi} DPI did not end the program")
        # The capital letters' height grows with the scale: drawn at the scaled font size.
        self.assertGreater(heights[96], 5)
        for dpi in (144, 192):
            self.assertGreaterEqual(heights[dpi], heights[96] * dpi / 96 - 2, heights)
            self.assertLessEqual(heights[dpi], heights[96] * dpi / 96 + 2, heights)
        # The skin's cursor at the system's cursor size, which grows with the scale.
        if cursors:
            self.assertGreater(cursors[192], cursors[96], cursors)

    def test_pebble_outline_cuts_the_scaled_window(self):
        picture = rgb(PEBBLE_PICTURE)
        width, height = 400, 300  # the window's part of the picture
        key = picture[PEBBLE_REGION_COLOR[1]][PEBBLE_REGION_COLOR[0]]
        # Outside the outline: reached from the window's border without crossing it.
        outside = [[False] * width for _ in range(height)]
        todo = [(x, y) for x in range(width) for y in (0, height - 1)] + \
               [(x, y) for y in range(height) for x in (0, width - 1)]
        while todo:
            x, y = todo.pop()
            if 0 <= x < width and 0 <= y < height and not outside[y][x] and picture[y][x] != key:
                outside[y][x] = True
                todo += [(x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)]
        # The outline's own pixels and their neighbours may go either way.
        near = [[any(0 <= x + i < width and 0 <= y + j < height and picture[y + j][x + i] == key
                     for i in (-1, 0, 1) for j in (-1, 0, 1)) for x in range(width)] for y in range(height)]
        skin = E.env.host_path("skins/Pebble.qvs")
        os.makedirs(os.path.dirname(skin), exist_ok=True)
        with open(os.path.join(E.env.build_dir, "skins", "Pebble.qvs"), "rb") as f:
            E.env.write_file("skins/Pebble.qvs", f.read())
        for dpi in DPIS:
            with self.subTest(dpi=dpi):
                set_dpi(dpi)
                E.env.xdotool("mousemove", "1010", "750")  # no tooltip over the window's edge
                p = self.start(E.env.win_path("skins/Pebble.qvs"))
                try:
                    g = E.env.window_geometry()
                    self.assertEqual((g["width"], g["height"]), (scaled(400, dpi), scaled(300, dpi)))
                    time.sleep(1)
                    shot = E.env.screenshot(os.path.join(E.artifacts, f"scaled-pebble-{dpi}.png"))
                    seen = rgb(shot, g["x"], g["y"], g["width"], g["height"])
                    window_outside = desktop_inside = 0
                    for y in range(g["height"]):
                        sy = source_pixel(y, dpi)
                        for x in range(g["width"]):
                            sx = source_pixel(x, dpi)
                            if near[sy][sx]:
                                continue
                            black = seen[y][x] == BLACK
                            window_outside += outside[sy][sx] and not black
                            desktop_inside += not outside[sy][sx] and black
                    self.assertEqual((window_outside, desktop_inside), (0, 0))
                finally:
                    self.assertTrue(E.env.close(p))

    def test_calendar_about_and_sample_skins_scale(self):
        about = builtin_rectangle(112)
        for dpi in DPIS:
            with self.subTest(dpi=dpi):
                set_dpi(dpi)
                E.env.xdotool("mousemove", "1010", "750")
                p = self.start()
                try:
                    g = E.env.window_geometry()
                    # F4 on the main window (a click on its header gives it the keyboard).
                    E.env.xdotool("mousemove", str(g["x"] + scaled(200, dpi)), str(g["y"] + scaled(20, dpi)))
                    E.env.xdotool("click", "1")
                    E.env.xdotool("key", "F4")
                    deadline = time.time() + 20
                    while not E.env.window_geometry("Calendar") and time.time() < deadline:
                        time.sleep(0.3)
                    c = E.env.window_geometry("Calendar")
                    self.assertIsNotNone(c, "F4 opens the calendar")
                    self.assertEqual((c["width"], c["height"]), (scaled(440, dpi), scaled(330, dpi)))
                    time.sleep(0.5)
                    E.env.screenshot(os.path.join(E.artifacts, f"scaled-calendar-{dpi}.png"))
                    # The calendar's close button, scaled: the calendar goes, the program stays.
                    E.env.xdotool("mousemove", str(c["x"] + scaled(404, dpi)), str(c["y"] + scaled(15, dpi)))
                    E.env.xdotool("click", "1")
                    deadline = time.time() + 20
                    while E.env.window_geometry("Calendar") and time.time() < deadline:
                        time.sleep(0.3)
                    self.assertIsNone(E.env.window_geometry("Calendar"), "the scaled close button closes it")
                    # The about button, scaled; it acts on release.
                    E.env.xdotool("mousemove", str(g["x"] + (scaled(about[0], dpi) + scaled(about[2], dpi)) // 2),
                                  str(g["y"] + (scaled(about[1], dpi) + scaled(about[3], dpi)) // 2))
                    E.env.xdotool("click", "1")
                    time.sleep(1)
                    E.env.screenshot(os.path.join(E.artifacts, f"scaled-about-{dpi}.png"))
                finally:
                    self.assertTrue(E.env.close(p))
                for skin in ("Daylight.qvs", "Pebble.qvs"):
                    with open(os.path.join(E.env.build_dir, "skins", skin), "rb") as f:
                        E.env.write_file(f"skins/{skin}", f.read())
                    p = self.start(E.env.win_path(f"skins/{skin}"))
                    try:
                        g = E.env.window_geometry()
                        self.assertEqual((g["width"], g["height"]), (scaled(400, dpi), scaled(300, dpi)))
                        time.sleep(1)
                        E.env.screenshot(os.path.join(E.artifacts, f"scaled-{skin[:-4].lower()}-{dpi}.png"))
                    finally:
                        self.assertTrue(E.env.close(p))

    @unittest.skipUnless(commands.available(), "needs the Windows cross compiler for the command helper")
    def test_settings_dialog_clips_nothing_at_150_and_200_percent(self):
        for dpi in (144, 192):
            with self.subTest(dpi=dpi):
                set_dpi(dpi)
                p = self.start()
                try:
                    self.assertTrue(commands.post_command(1007), "the main window was not found")
                    dialog = E.env.find_window("Настройки")
                    self.assertIsNotNone(dialog, "the settings dialog did not open")
                    time.sleep(0.5)
                    E.env.screenshot(os.path.join(E.artifacts, f"scaled-settings-{dpi}.png"))
                    cut, measured = E.env.measure_texts("Настройки")
                    self.assertGreaterEqual(measured, 25)
                    self.assertEqual(cut, [], "texts cut by their controls")
                    E.env.xdotool("windowfocus", "--sync", dialog["id"])
                    E.env.xdotool("key", "Escape")
                    self.assertIsNone(E.env.find_window("Настройки", seconds=8, gone=True))
                finally:
                    self.assertTrue(E.env.close(p))
