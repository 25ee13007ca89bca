"""End-to-end cases of the settings dialog: opened by the main window's command 1007, every page
shown once, a check box ticked and a number typed on the messages page, OK pressed, the new
values in the registry at exit; and with a language file, its texts on the dialog and Cancel
writing nothing."""
import os
import shutil
import subprocess
import time
import unittest

from context import ENV_REF as E
from context import ProgramCase
from wineenv import pixel

# A tiny Windows program that sends the main window a menu command, as the menu would: the
# popup menu itself is too timing-dependent to drive with keys under Xvfb.
POST_COMMAND_C = r"""
#include <windows.h>
#include <stdlib.h>
int main(int argc, char** argv) {
  HWND window = FindWindowA(NULL, "Afx Q!v");
  if (!window || argc < 2) return 1;
  return PostMessageA(window, WM_COMMAND, (WPARAM)atoi(argv[1]), 0) ? 0 : 2;
}
"""
COMPILER = "i686-w64-mingw32-gcc"

# Places inside the dialog's client area (pixels at the dialog font of the test prefix).
TAB_MESSAGES = (40, 29)
SHOW_DAY_BOX = (32, 106)
DAYS_EDIT = (126, 156)
# A free place low on a page, and the strip of the tab body between the page and the tab's border.
PAGE_FACE = (120, 174)
TAB_BODY = (120, 189)
# The logo's top-left corner (its background) and the dialog's face beside it.
LOGO_CORNER = (7, 202)
DIALOG_FACE = (3, 202)


@unittest.skipUnless(shutil.which(COMPILER), "needs the Windows cross compiler for the command helper")
class SettingsDialogTests(ProgramCase):
    @classmethod
    def setUpClass(cls):
        source = os.path.join(E.env.root, "post_command.c")
        with open(source, "w") as f:
            f.write(POST_COMMAND_C)
        cls.helper = os.path.join(E.env.root, "post_command.exe")
        subprocess.run([COMPILER, "-O2", "-o", cls.helper, source], check=True, timeout=120)

    def find_dialog(self, seconds=15, gone_within=0, caption="Настройки"):
        """The dialog's shown X window by its caption (compared here: xdotool's own pattern
        match misses Cyrillic names); with gone_within, None as soon as it is no longer shown."""
        deadline = time.time() + max(seconds, gone_within)
        while True:
            out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "."], env=E.env.env,
                                 capture_output=True, text=True)
            found = None
            for window in out.stdout.split():
                name = subprocess.run(["xdotool", "getwindowname", window], env=E.env.env, capture_output=True,
                                      text=True).stdout.strip()
                if name == caption:
                    found = window
            if (found is not None) != bool(gone_within) or time.time() > deadline:
                return found
            time.sleep(0.3)

    def open_dialog(self, caption="Настройки"):
        done = subprocess.run(["wine", self.helper, "1007"], env=E.env.env, timeout=60)
        self.assertEqual(done.returncode, 0, "the main window was not found")
        dialog = self.find_dialog(caption=caption)
        self.assertIsNotNone(dialog, "the settings dialog did not open")
        time.sleep(0.5)
        return dialog

    def assert_texts_fit(self, caption):
        # Every page at once: the hidden pages' controls are measured too.
        cut, measured = E.env.measure_texts(caption)
        self.assertGreaterEqual(measured, 25, "every text of the five option pages and the buttons")
        self.assertEqual(cut, [], "texts cut by their controls")

    def origin(self, dialog):
        geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", dialog], env=E.env.env,
                                  capture_output=True, text=True).stdout
        values = dict(line.split("=", 1) for line in geometry.split() if "=" in line)
        return int(values["X"]), int(values["Y"])

    def click(self, dialog, place):
        E.env.xdotool("mousemove", "--window", dialog, str(place[0]), str(place[1]))
        time.sleep(0.2)
        E.env.xdotool("click", "1")
        time.sleep(0.3)

    def keys(self, *names):
        for name in names:
            E.env.xdotool("key", name)
            time.sleep(0.2)

    def test_ok_writes_the_ticked_weekday_and_the_typed_days(self):
        E.env.set_number("WindowPosX", 100)
        E.env.set_number("WindowPosY", 100)
        E.env.set_number("ExitDelay", 45)
        p = self.start()
        try:
            dialog = self.open_dialog()
            # The tab strip takes the focus when clicked; the arrow keys then walk the pages.
            self.click(dialog, TAB_MESSAGES)
            self.assert_texts_fit("Настройки")
            origin = self.origin(dialog)
            for page in range(8):
                shot = E.env.screenshot(os.path.join(E.artifacts, f"settings-page{page}.png"))
                if page in (0, 1, 3, 7):  # the pages with nothing drawn at that place
                    at = lambda place: pixel(shot, origin[0] + place[0], origin[1] + place[1])
                    self.assertEqual(at(PAGE_FACE), at(TAB_BODY), f"page {page} has the tab body's face")
                    self.assertEqual(at(LOGO_CORNER), at(DIALOG_FACE), "the logo stands on the dialog's face")
                self.keys("Right")
            self.keys(*["Left"] * 8)
            self.click(dialog, SHOW_DAY_BOX)
            self.click(dialog, DAYS_EDIT)
            self.keys("End", "BackSpace", "BackSpace", "BackSpace", "BackSpace", "3", "0")
            E.env.screenshot(os.path.join(E.artifacts, "settings-edited.png"))
            # Return in the edit presses the default button, OK. Wine hides a window only after
            # waiting for a window manager that this display lacks (some two seconds).
            self.keys("Return")
            self.assertIsNone(self.find_dialog(seconds=0, gone_within=8), "OK did not close the dialog")
        finally:
            self.assertTrue(E.env.close(p))
        values = E.env.settings()
        self.assertEqual(E.env.number(values, "ShowDay"), 1)
        self.assertEqual(E.env.number(values, "InformBefore"), 30)
        # What was not touched stays as it was.
        self.assertEqual(E.env.number(values, "Thousand"), 0)
        self.assertEqual(E.env.number(values, "NoYesterday"), 0)
        self.assertEqual(E.env.number(values, "ExitDelay"), 45)
        self.assertEqual(E.env.number(values, "Speed"), 1)
        self.assertEqual(values["LangFile"][1], "")

    def test_language_file_texts_and_cancel_keeps_the_settings(self):
        E.env.use_language()
        E.env.set_number("Speed", 2)
        p = self.start()
        try:
            dialog = self.open_dialog(caption="Settings")
            self.assert_texts_fit("Settings")
            # The «Прочее» page, as it shows in English.
            self.click(dialog, TAB_MESSAGES)
            self.keys(*["Right"] * 7)
            time.sleep(0.3)
            E.env.screenshot(os.path.join(E.artifacts, "settings-english-other.png"))
            self.keys(*["Left"] * 7)
            self.click(dialog, SHOW_DAY_BOX)
            E.env.screenshot(os.path.join(E.artifacts, "settings-english.png"))
            self.keys("Escape")
            self.assertIsNone(self.find_dialog(seconds=0, gone_within=8, caption="Settings"),
                              "Cancel did not close the dialog")
        finally:
            self.assertTrue(E.env.close(p))
        values = E.env.settings()
        self.assertEqual(values["LangFile"][1], "english.lng")
        self.assertEqual(E.env.number(values, "ShowDay"), 0)
        self.assertEqual(E.env.number(values, "Speed"), 2)
