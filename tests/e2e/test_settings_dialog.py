"""End-to-end cases of the settings dialog: opened by the main window's command 1007, every page
shown once, a check box ticked and a number typed on the messages page, OK pressed, the new
values in the registry at exit; and with a language file, its texts on the dialog and Cancel
writing nothing."""
import os
import subprocess
import time
import unittest

import commands
from context import ENV_REF as E
from context import ProgramCase

# Places inside the dialog's client area (pixels at the dialog font of the test prefix).
TAB_MESSAGES = (40, 29)
SHOW_DAY_BOX = (32, 106)
DAYS_EDIT = (126, 156)


@unittest.skipUnless(commands.available(), "needs the Windows cross compiler for the command helper")
class SettingsDialogTests(ProgramCase):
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
        self.assertTrue(commands.post_command(1007), "the main window was not found")
        dialog = self.find_dialog(caption=caption)
        self.assertIsNotNone(dialog, "the settings dialog did not open")
        time.sleep(0.5)
        return dialog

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
        # The dates page lists a UTF-8 file with LF ends beside a classic one (its screenshot
        # shows both descriptions).
        E.env.set_string("DatesFile001", E.env.write_file(
            "data/utf8.txt", ";ОПИСАНИЕ:Дни рождения «UTF-8»\n1.1 Ёлка\n".encode("utf-8")))
        E.env.set_string("DatesFile002", E.env.write_file(
            "data/cp1251.txt", ";ОПИСАНИЕ:Праздники\r\n1.1 Ёлка\r\n".encode("cp1251")))
        p = self.start()
        try:
            dialog = self.open_dialog()
            # The tab strip takes the focus when clicked; the arrow keys then walk the pages.
            self.click(dialog, TAB_MESSAGES)
            for page in range(8):
                E.env.screenshot(os.path.join(E.artifacts, f"settings-page{page}.png"))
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
        with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "languages",
                               "english.lng"), "rb") as f:
            E.env.write_file("lang/english.lng", f.read())
        E.env.set_string("Languages", E.env.win_path("lang"))
        E.env.set_string("LangFile", "english.lng")
        E.env.set_number("Speed", 2)
        p = self.start()
        try:
            dialog = self.open_dialog(caption="Settings")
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
