"""End-to-end cases of the window at 100, 150 and 200 % (the prefix's LogPixels): the window's size
is the skin's times the scale, the outline cuts it as the scaled picture says, the text grows
with the scale, and the scaled Exit button ends the program."""
import os
import time

from context import ENV_REF as E
from context import ProgramCase
from test_window import BLACK, cp1251_lines
from wineenv import crop, pixel

DPIS = (96, 144, 192)
DESKTOP = r"HKCU\Control Panel\Desktop"


def set_dpi(dpi):
    E.env.reg("add", DESKTOP, "/v", "LogPixels", "/t", "REG_DWORD", "/d", str(dpi), "/f")


def scaled(v, dpi):
    """The program's rounding rule: v * dpi / 96 to the nearest pixel, halves up."""
    return (2 * v * dpi + 96) // 192


class ScalingTests(ProgramCase):
    def setUp(self):
        super().setUp()
        E.env.set_number("WindowPosX", 100)
        E.env.set_number("WindowPosY", 100)
        runs = E.env.write_file("data/scaling.txt", cp1251_lines("ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ"))
        E.env.set_string("RunsFile001", runs)

    def tearDown(self):
        set_dpi(96)

    def test_builtin_window_is_the_skin_times_the_scale(self):
        for dpi in DPIS:
            with self.subTest(dpi=dpi):
                set_dpi(dpi)
                p = self.start()
                try:
                    g = E.env.window_geometry()
                    self.assertEqual((g["width"], g["height"]), (scaled(400, dpi), scaled(300, dpi)))
                    time.sleep(1)
                    E.env.screenshot(os.path.join(E.artifacts, f"scaled-builtin-{dpi}.png"))
                finally:
                    self.assertTrue(E.env.close(p))
