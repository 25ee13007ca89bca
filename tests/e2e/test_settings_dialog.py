"""End-to-end cases of the settings dialog: opened by the main window's command 1007, every page
shown once, a check box ticked, one cleared and a number typed on the messages page, OK pressed,
the new values in the registry at exit; and with a language file, its texts on the dialog and
Cancel writing nothing. Controls are found by their numbers, at the places the dialog reports."""
import os
import time
import unittest

import commands
from context import ENV_REF as E
from context import ProgramCase
from wineenv import centre, control_rect, pixel

# The tab strip's first row, in the dialog's client area (pixels at the dialog font of the test
# prefix): the strip stands at the top, whatever the pages hold.
TAB_MESSAGES = (40, 29)
TABS, LOGO, PAGE = 1003, 125, "#32770"
SHOW_DAY, NOTIFY_TODAY, INFORM_BEFORE = 123, 1013, 109


@unittest.skipUnless(commands.available(), "needs the Windows cross compiler for the command helper")
class SettingsDialogTests(ProgramCase):
    def open_dialog(self, caption="Настройки"):
        self.assertTrue(commands.post_command(1007), "the main window was not found")
        dialog = E.env.find_window(caption)
        self.assertIsNotNone(dialog, "the settings dialog did not open")
        return dialog["id"]

    def assert_texts_fit(self, caption):
        # Every page at once: the hidden pages' controls are measured too.
        cut, measured = E.env.measure_texts(caption)
        self.assertGreaterEqual(measured, 25, "every text of the five option pages and the buttons")
        self.assertEqual(cut, [], "texts cut by their controls")

    def origin(self, dialog):
        place = E.env.window_place(dialog)
        return place["x"], place["y"]

    def shown(self, caption):
        state = E.env.dialog_state(caption)
        self.assertIsNotNone(state, f"no window {caption}")
        return state

    def faces(self, state):
        """The places whose pixels must be alike on a page with nothing drawn low on it: a free
        place low on the page and the strip of the tab body below the page; the logo's top-left
        corner (its background) and the dialog's face beside it."""
        page, tabs, logo = (control_rect(state, 0, PAGE), control_rect(state, TABS), control_rect(state, LOGO))
        x = (page[0] + page[2]) // 2
        self.assertLess(page[3], tabs[3], "the page ends above the tab control's border")
        return ((x, page[3] - 6), (x, page[3])), ((logo[0] + 1, logo[1] + 1), (logo[0] - 3, logo[1] + 1))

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
            self.assert_texts_fit("Настройки")
            origin = self.origin(dialog)
            for page in range(8):
                shot = E.env.screenshot(os.path.join(E.artifacts, f"settings-page{page}.png"))
                if page in (0, 1, 3, 7):  # the pages with nothing drawn at that place
                    (page_face, tab_body), (logo_corner, dialog_face) = self.faces(self.shown("Настройки"))
                    at = lambda place: pixel(shot, origin[0] + place[0], origin[1] + place[1])
                    self.assertEqual(at(page_face), at(tab_body), f"page {page} has the tab body's face")
                    self.assertEqual(at(logo_corner), at(dialog_face), "the logo stands on the dialog's face")
                self.keys("Right")
            self.keys(*["Left"] * 8)
            state = self.shown("Настройки")
            self.assertEqual(state["checks"].get(NOTIFY_TODAY), 1, "today's notification is on by default")
            self.click(dialog, centre(control_rect(state, SHOW_DAY)))
            self.click(dialog, centre(control_rect(state, NOTIFY_TODAY)))
            self.click(dialog, centre(control_rect(state, INFORM_BEFORE)))
            self.keys("End", "BackSpace", "BackSpace", "BackSpace", "BackSpace", "3", "0")
            E.env.screenshot(os.path.join(E.artifacts, "settings-edited.png"))
            # Return in the edit presses the default button, OK. Wine hides a window only after
            # waiting for a window manager that this display lacks (some two seconds).
            self.keys("Return")
            self.assertIsNone(E.env.find_window("Настройки", seconds=8, gone=True), "OK did not close the dialog")
        finally:
            self.assertTrue(E.env.close(p))
        values = E.env.settings()
        self.assertEqual(E.env.number(values, "ShowDay"), 1)
        self.assertEqual(E.env.number(values, "NotifyToday"), 0)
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
            self.click(dialog, centre(control_rect(self.shown("Settings"), SHOW_DAY)))
            E.env.screenshot(os.path.join(E.artifacts, "settings-english.png"))
            self.keys("Escape")
            self.assertIsNone(E.env.find_window("Settings", seconds=8, gone=True), "Cancel did not close the dialog")
        finally:
            self.assertTrue(E.env.close(p))
        values = E.env.settings()
        self.assertEqual(values["LangFile"][1], "english.lng")
        self.assertEqual(E.env.number(values, "ShowDay"), 0)
        self.assertEqual(E.env.number(values, "Speed"), 2)
