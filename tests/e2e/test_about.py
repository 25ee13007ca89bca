"""End-to-end case of the about window: opened by the about button of the built-in skin, drawn
from the skin's about picture with the credits and the links, closed by a click on it."""
import configparser
import glob
import os
import struct
import time

from context import ENV_REF as E
from context import ProgramCase
from wineenv import crop, pixel

ABOUT_PICTURE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "assets",
                             "about105.bmp")
ABOUT_AT = (100, 50)  # the built-in skin's about window inside the main window
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def skin_about_fonts():
    """(name, face, character height, about text area width) of the built-in skin (from its
    record: FontSize at byte 0, the text area at byte 384) and of every sample skin."""
    with open(os.path.join(ROOT, "resources", "assets", "skin104.bin"), "rb") as f:
        record = f.read()
    left, _, right, _ = struct.unpack_from("<4i", record, 384)
    skins = [("built-in", "Arial", struct.unpack_from("<i", record, 0)[0], right - left)]
    for path in sorted(glob.glob(os.path.join(ROOT, "skins", "*", "*.qvd"))):
        description = configparser.ConfigParser(inline_comment_prefixes=(";",))
        description.read(path, encoding="cp1251")
        common = description["COMMON"]
        left, _, right, _ = (int(v) for v in description["COORDINATES"]["AboutTextRectangle"].split(","))
        skins.append((os.path.basename(path), common.get("FontFace") or "Arial", int(common["FontSize"]),
                      right - left))
    return skins


def dark_pixels(rgb):
    return sum(1 for i in range(0, len(rgb), 3) if max(rgb[i], rgb[i + 1], rgb[i + 2]) < 70)


def luminance(r, g, b):
    def channel(c):
        c /= 255.0
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b)


def legible_pixels(shown, background):
    """Pixels of a crop that stand out from the same crop of the bare picture by 3:1 or more."""
    count = 0
    for i in range(0, len(shown), 3):
        a, b = luminance(*shown[i:i + 3]), luminance(*background[i:i + 3])
        count += (max(a, b) + 0.05) / (min(a, b) + 0.05) >= 3.0
    return count


class AboutTests(ProgramCase):
    def test_about_texts_fit_the_text_area_in_both_languages(self):
        for name, face, height, width in skin_about_fonts():
            cut, measured = E.env.measure_texts(None, about=(face, height, width))
            # Six credits lines and the link's label in each language.
            self.assertEqual(measured, 14, f"{name}: every about text was measured")
            self.assertEqual(cut, [], f"{name}: texts wider than the about text area")

    def test_about_button_opens_the_skinned_window_and_a_click_closes_it(self):
        E.env.set_number("WindowPosX", 100)
        E.env.set_number("WindowPosY", 100)
        p = self.start()
        try:
            g = E.env.window_geometry()
            ax, ay = g["x"] + ABOUT_AT[0], g["y"] + ABOUT_AT[1]  # the about window on the screen
            # The about button, (332, 10)-(348, 26): it acts on release, for the button the
            # pointer is over, which the window notices within a few milliseconds.
            E.env.xdotool("mousemove", str(g["x"] + 340), str(g["y"] + 18))
            time.sleep(0.5)
            before = E.env.screenshot(os.path.join(E.artifacts, "about-before.png"))
            E.env.xdotool("click", "1")
            time.sleep(1)
            # Into the window, below the links, where a click closes it.
            E.env.xdotool("mousemove", str(ax + 100), str(ay + 190))
            time.sleep(0.5)
            shot = E.env.screenshot(os.path.join(E.artifacts, "about-open.png"))

            # The about picture, pixel for pixel, where it carries no text.
            for px, py in ((10, 10), (60, 40), (5, 150), (190, 190)):
                self.assertEqual(pixel(shot, ax + px, ay + py), pixel(ABOUT_PICTURE, px, py), f"about ({px}, {py})")
            self.assertNotEqual(pixel(before, ax + 10, ay + 10), pixel(shot, ax + 10, ay + 10))
            # The credits in black on the text area, (28, 70)-(161, 160).
            self.assertEqual(dark_pixels(crop(ABOUT_PICTURE, 28, 70, 133, 90)), 0)
            self.assertGreater(dark_pixels(crop(shot, ax + 28, ay + 70, 133, 90)), 100, "no credits drawn")

            # The web line, below the six credit lines, turns to the hover colour under the pointer.
            web_line = (ax + 28, ay + 142, 133, 12)
            E.env.xdotool("mousemove", str(ax + 94), str(ay + 147))
            time.sleep(0.5)
            hovered = E.env.screenshot(os.path.join(E.artifacts, "about-web-hover.png"))
            self.assertNotEqual(crop(shot, *web_line), crop(hovered, *web_line), "the web link shows its hover colour")
            # The built-in hover colour is white: the hovered label must still read on the picture.
            picture_line = (28, 142, 133, 12)
            self.assertGreater(legible_pixels(crop(hovered, *web_line), crop(ABOUT_PICTURE, *picture_line)), 40,
                               "the hovered web link reads on the about picture")

            E.env.xdotool("mousemove", str(ax + 100), str(ay + 190))
            time.sleep(0.3)
            E.env.xdotool("click", "1")
            time.sleep(1)
            after = E.env.screenshot(os.path.join(E.artifacts, "about-closed.png"))
            for px, py in ((10, 10), (100, 100), (150, 190)):
                self.assertEqual(pixel(after, ax + px, ay + py), pixel(before, ax + px, ay + py),
                                 f"the main window shows again at about ({px}, {py})")
        finally:
            self.assertTrue(E.env.close(p))
