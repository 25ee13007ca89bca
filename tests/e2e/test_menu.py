"""End-to-end cases of the main pop-up menu: with a language file, its texts replaced and the
check mark of the built-in skin's item kept; the Menu button's highlight gone once its menu has
closed with the pointer elsewhere."""
import os
import re
import subprocess
import time

from context import ENV_REF as E
from context import ProgramCase, wait_for
from wineenv import crop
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


FACE_PICTURE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "assets",
                            "face101.bmp")  # the built-in skin's
MENU_BUTTON = (10, 10, 30, 16)  # its MenuRectangle 10,10,40,26 as x, y, width, height


class MenuTests(ProgramCase):
    def test_the_menu_buttons_highlight_ends_when_its_menu_closes_with_the_pointer_elsewhere(self):
        E.env.set_number("WindowPosX", 100)
        E.env.set_number("WindowPosY", 100)
        p = self.start()
        try:
            x, y, width, height = MENU_BUTTON
            normal = crop(FACE_PICTURE, x, y, width, height)
            button = lambda name: crop(E.env.screenshot(os.path.join(E.artifacts, name)), 100 + x, 100 + y, width,
                                       height)
            E.env.xdotool("mousemove", "800", "650")  # off the window, wherever an earlier case left it
            self.assertTrue(wait_for(lambda: button("menu-button-before.png") == normal), "the button's own look")
            def hovered():
                # Moved a little each time: a window that has only just shown may miss one move.
                E.env.xdotool("mousemove", "125", "118")
                E.env.xdotool("mousemove", "126", "118")
                return button("menu-button-hovered.png") != normal
            self.assertTrue(wait_for(hovered), "the hover look")
            E.env.xdotool("mousedown", "1")
            time.sleep(0.2)
            E.env.xdotool("mouseup", "1")
            # The menu, not the button's tooltip: a window taller than a line.
            menus = lambda: [w for w in popup_windows() if w[3] > 40]
            self.assertTrue(wait_for(menus), "the menu opened")
            # Onto the menu's first item, where the menu lies over the window, and closed there
            # by the keyboard: the window had no mouse message since the press on the button.
            E.env.xdotool("mousemove", "160", "137")
            time.sleep(0.5)
            E.env.xdotool("key", "Escape")
            self.assertTrue(wait_for(lambda: not menus()), "the menu closed")
            self.assertTrue(wait_for(lambda: button("menu-button-after.png") == normal, seconds=5),
                            "the Menu button still looks hovered")
        finally:
            self.assertTrue(E.env.close(p))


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
