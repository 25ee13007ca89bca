"""End-to-end cases of legibility, measured on screenshots: with a user's file without colour
markers, every colour a shipped skin gives a pane line (the main text, today's lines, a link
and the hovered link; for the built-in skin its record's fixed colours) reads at 4.5:1 or more
against the pixels directly around its glyphs; and so does the about window's link, plain and
hovered."""
import collections
import configparser
import datetime
import os
import shutil
import time

from context import ENV_REF as E
from context import ProgramCase
from wineenv import crop

DATES_PANE = (17, 64, 363, 83)  # the built-in skin's dates pane inside its two-pixel frame
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
ABOUT_AT = (100, 50)  # the about window inside the main window
ABOUT_LINKS = (28, 128, 133, 44)  # below the credits, where the link lies
BLACK, GREEN, LINK, WHITE = (0, 0, 0), (0, 255, 0), (80, 80, 80), (255, 255, 255)


def luminance(rgb):
    def channel(c):
        c /= 255.0
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = rgb
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b)


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def around_glyphs(png, box, colour):
    """The glyph pixels of one colour in a box of a screenshot, and the pixels beside them
    (left, right, above, below) of another colour (one a few steps off counts as the same)."""
    x0, y0, w, h = box
    raw = crop(png, x0, y0, w, h)
    at = lambda x, y: tuple(raw[3 * (y * w + x):3 * (y * w + x) + 3])
    glyphs = [(x, y) for y in range(h) for x in range(w) if at(x, y) == colour]
    ring = [at(x + dx, y + dy) for x, y in glyphs for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))
            if 0 <= x + dx < w and 0 <= y + dy < h and far(at(x + dx, y + dy), colour)]
    return glyphs, ring


def between(rgb, a, b):
    """True when a colour lies between two others in every channel (a smoothed edge), give or
    take a few steps."""
    return all(min(x, y) - 8 <= v <= max(x, y) + 8 for v, x, y in zip(rgb, a, b))


def far(a, b):
    return max(abs(x - y) for x, y in zip(a, b)) > 16


def screenshot_when(name, box, colour, seconds=10):
    """A screenshot once it shows glyphs of the colour in the box, or the last one after seconds."""
    deadline = time.time() + seconds
    while True:
        shot = E.env.screenshot(os.path.join(E.artifacts, name))
        if len(around_glyphs(shot, box, colour)[0]) > 20 or time.time() > deadline:
            return shot
        time.sleep(0.3)


def dates_line(day, text):
    return f"{day.day}.{day.month} {text}\r\n"


class LegibilityTests(ProgramCase):
    def assert_legible(self, png, box, colour, what):
        """What lies around the glyphs is the commonest colour beside them (the face, or the
        halo) that is no smoothed edge between the text's colour and another colour beside
        them; it, and every colour beside them that is no such edge, reads at 4.5:1 or more
        against the text."""
        glyphs, ring = around_glyphs(png, box, colour)
        self.assertGreater(len(glyphs), 20, f"{what}: no glyphs of {colour} found")
        counts = collections.Counter(ring)
        common = [rgb for rgb, n in counts.items() if n * 50 >= len(ring)]
        around = next(rgb for rgb, _ in counts.most_common()
                      if not any(far(rgb, y) and between(rgb, colour, y) for y in common))
        self.assertGreaterEqual(contrast(colour, around), 4.5,
                                f"{what}: {colour} on {around} reads at {contrast(colour, around):.2f}:1")
        others = [rgb for rgb in ring if not between(rgb, colour, around)]
        if others:
            worst = min(others, key=lambda rgb: contrast(colour, rgb))
            self.assertGreaterEqual(contrast(colour, worst), 4.5,
                                    f"{what}: {colour} beside {worst} reads at {contrast(colour, worst):.2f}:1")

    def test_builtin_record_colours_read_on_the_builtin_panes(self):
        self.check_pane_colours("builtin", [], BLACK, GREEN, LINK, WHITE)

    def test_sample_skins_colours_read_on_their_panes(self):
        for name in ("Daylight", "Pebble"):
            description = configparser.ConfigParser(inline_comment_prefixes=(";",))
            description.read(os.path.join(ROOT, "skins", name.lower(), name.lower() + ".qvd"), encoding="cp1251")
            colour = lambda key: tuple(int(v) for v in description["COLORS"][key].split(","))
            target = E.env.host_path(f"skins/{name}.qvs")
            os.makedirs(os.path.dirname(target), exist_ok=True)
            shutil.copyfile(os.path.join(E.env.build_dir, "skins", f"{name}.qvs"), target)
            with self.subTest(skin=name):
                self.check_pane_colours(name.lower(), [E.env.win_path(f"skins/{name}.qvs")], colour("MainTextColor"),
                                        colour("TodayTextColor"), colour("LinkColor"), colour("OverColor"))

    def check_pane_colours(self, name, arguments, main, todays, link, hovered):
        E.env.reset_settings()
        E.env.set_number("WindowPosX", 100)
        E.env.set_number("WindowPosY", 100)
        today = datetime.date.today()
        lines = [dates_line(today - datetime.timedelta(days=1), "Вчерашняя запись"),
                 dates_line(today, "Сегодняшняя запись"),
                 dates_line(today + datetime.timedelta(days=1), "Завтрашняя запись"),
                 dates_line(today + datetime.timedelta(days=3), "<link=https://example.org>Ссылка на пример</link>")]
        E.env.set_string("DatesFile001", E.env.write_file("data/plain.txt", "".join(lines).encode("cp1251")))
        p = self.start(*arguments)
        try:
            g = E.env.window_geometry()
            pane = (g["x"] + DATES_PANE[0], g["y"] + DATES_PANE[1], DATES_PANE[2], DATES_PANE[3])
            E.env.xdotool("mousemove", str(g["x"] + 200), str(g["y"] + 20))
            shot = screenshot_when(f"legibility-{name}.png", pane, link)
            self.assert_legible(shot, pane, main, f"{name}: the main text")
            self.assert_legible(shot, pane, todays, f"{name}: today's lines")
            self.assert_legible(shot, pane, link, f"{name}: a link")
            # The link under the mouse, found by its colour.
            glyphs, _ = around_glyphs(shot, pane, link)
            x = sum(x for x, _ in glyphs) // len(glyphs)
            y = sum(y for _, y in glyphs) // len(glyphs)
            E.env.xdotool("mousemove", str(pane[0] + x), str(pane[1] + y))
            shot = screenshot_when(f"legibility-{name}-hover.png", pane, hovered)
            self.assert_legible(shot, pane, hovered, f"{name}: the hovered link")
        finally:
            self.assertTrue(E.env.close(p))

    def test_about_links_read_on_the_about_picture(self):
        E.env.set_number("WindowPosX", 100)
        E.env.set_number("WindowPosY", 100)
        p = self.start()
        try:
            g = E.env.window_geometry()
            ax, ay = g["x"] + ABOUT_AT[0], g["y"] + ABOUT_AT[1]
            links = (ax + ABOUT_LINKS[0], ay + ABOUT_LINKS[1], ABOUT_LINKS[2], ABOUT_LINKS[3])
            E.env.xdotool("mousemove", str(g["x"] + 340), str(g["y"] + 18))
            time.sleep(0.5)
            E.env.xdotool("click", "1")
            time.sleep(0.5)
            E.env.xdotool("mousemove", str(ax + 100), str(ay + 190))
            shot = screenshot_when("legibility-about.png", links, LINK)
            self.assert_legible(shot, links, LINK, "the about window's links")
            glyphs, _ = around_glyphs(shot, links, LINK)
            top = min(y for _, y in glyphs)
            row = [x for x, y in glyphs if y - top < 6]
            E.env.xdotool("mousemove", str(links[0] + sum(row) // len(row)), str(links[1] + top + 4))
            hovered = screenshot_when("legibility-about-hover.png", links, WHITE)
            self.assert_legible(hovered, links, WHITE, "the hovered about link")
        finally:
            self.assertTrue(E.env.close(p))
