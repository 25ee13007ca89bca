"""End-to-end case of the main pop-up menu with a language file: its texts replaced, the check
mark of the built-in skin's item kept."""
import os
import re
import subprocess
import time

from context import ENV_REF as E
from context import ProgramCase
import test_chooser  # the module, not its names: its cases are collected once, from there


def popup_windows():
    """Place and size (x, y, width, height) of the program's shown windows without a name: its
    pop-up menus."""
    out = subprocess.run(["xwininfo", "-root", "-children"], env=E.env.env, capture_output=True, text=True).stdout
    found = []
    for line in out.splitlines():
        match = re.search(r'\(has no name\): \("quilvesp.exe".*\)\s+(\d+)x(\d+)\+(-?\d+)\+(-?\d+)', line)
        if match:
            width, height, x, y = (int(v) for v in match.groups())
            if width > 1 and height > 1:
                found.append((x, y, width, height))
    return found


class MenuTests(ProgramCase):
    def test_language_file_keeps_the_check_mark_of_the_builtin_skin(self):
        E.env.use_language()
        E.env.set_number("WindowPosX", 100)
        E.env.set_number("WindowPosY", 100)
        p = self.start()
        try:
            time.sleep(1.5)
            # The menu button (MenuRectangle 10,10,40,26) acts on release; then into "Skin".
            E.env.xdotool("mousemove", "125", "118")
            time.sleep(0.5)
            E.env.xdotool("mousedown", "1")
            time.sleep(0.2)
            E.env.xdotool("mouseup", "1")
            time.sleep(1)
            for key in ("Down", "Down", "Down", "Right"):
                E.env.xdotool("key", key)
                time.sleep(0.3)
            time.sleep(0.5)
            shot = E.env.screenshot(os.path.join(E.artifacts, "menu-english-skin.png"))
            popups = popup_windows()
            E.env.xdotool("key", "Escape", "Escape")
            self.assertEqual(len(popups), 2, "the menu and its skin sub-menu are open")
            x, y, _, _ = max(popups)  # the sub-menu opens to the right of the menu
            # The check column of its first item, "Normal" (highlighted: one colour when empty).
            self.assertGreater(test_chooser.colour_count(shot, (x + 3, y + 4, 14, 12)), 1,
                               "the built-in skin's item carries its check mark")
        finally:
            self.assertTrue(E.env.close(p))
