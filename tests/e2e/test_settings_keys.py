"""End-to-end cases of the settings dialog by keyboard alone, in Russian and in English: Tab
reaches the tab strip, Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PgDn and Ctrl+PgUp turn the eight pages,
Alt+letter ticks a check box or goes to a field, the up-down steps from a typed number, and a
sound path longer than the settings keep is refused with a message."""
import os
import subprocess
import time
import unittest

import commands
from context import ENV_REF as E
from context import ProgramCase

TABS = 1003
ONE_RUN_PER_START, SHOW_DAY, INFORM_BEFORE = 117, 123, 109
DATES_SOUND = 111
PAGES = 8


@unittest.skipUnless(commands.available(), "needs the Windows cross compiler for the command helper")
class SettingsKeysTests(ProgramCase):
    def open_dialog(self, caption):
        self.assertTrue(commands.post_command(1007), "the main window was not found")
        self.assertIsNotNone(E.env.find_window(caption), "the settings dialog did not open")
        return self.wait_state(caption, lambda s: s["focus"] is not None, "the dialog has the keyboard")

    def keys(self, *names):
        for name in names:
            E.env.xdotool("key", name)
            time.sleep(0.15)

    def wait_state(self, caption, condition, what, seconds=10):
        """The dialog's state once condition holds of it; a failure naming what after seconds."""
        deadline = time.time() + seconds
        while True:
            state = E.env.dialog_state(caption)
            if state and condition(state):
                return state
            if time.time() > deadline:
                self.fail(f"{what}: the dialog shows {state}")
            time.sleep(0.2)

    def windows_named(self, caption):
        listed = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "."], env=E.env.env,
                                capture_output=True, text=True).stdout.split()
        return sum(1 for w in listed if subprocess.run(["xdotool", "getwindowname", w], env=E.env.env,
                                                       capture_output=True, text=True).stdout.strip() == caption)

    def walk_pages(self, caption, language):
        """Ctrl+Tab through every page and round, a screenshot of each; back with the others."""
        for page in range(1, PAGES + 1):
            self.keys("ctrl+Tab")
            self.wait_state(caption, lambda s: s["page"] == page % PAGES, f"Ctrl+Tab to page {page % PAGES}")
            E.env.screenshot(os.path.join(E.artifacts, f"settings-keys-{language}-page{page % PAGES}.png"))
        for key, page in (("ctrl+shift+Tab", 7), ("ctrl+Prior", 6), ("ctrl+Next", 7), ("ctrl+Next", 0)):
            self.keys(key)
            self.wait_state(caption, lambda s: s["page"] == page, f"{key} to page {page}")

    def tab_cycle(self, caption):
        """The controls Tab visits, from the one with the focus round to it again."""
        start = E.env.dialog_state(caption)["focus"]
        seen = [start]
        for _ in range(30):
            self.keys("Tab")
            focus = self.wait_state(caption, lambda s: s["focus"] is not None, "a focus")["focus"]
            if focus == start:
                return seen
            seen.append(focus)
        self.fail(f"Tab never came back to {start}: {seen}")

    def test_russian_keyboard_path(self):
        E.env.set_number("InformBefore", 20)
        # 256 characters: the settings keep it. Five typed characters make it too long.
        kept = "C:\\" + "з" * 249 + ".wav"
        E.env.set_string("DatesSound", kept)
        p = self.start()
        try:
            state = self.open_dialog("Настройки")
            self.assertEqual(state["page"], 0)
            cycle = self.tab_cycle("Настройки")
            self.assertIn((TABS, "SysTabControl32"), cycle, "Tab reaches the tab strip")
            self.assertIn((ONE_RUN_PER_START, "Button"), cycle, "and the page's controls")
            self.walk_pages("Настройки", "russian")

            # Alt+letter: a check box ticks; a label's letter goes to its field.
            self.assertEqual(E.env.dialog_state("Настройки")["checks"][SHOW_DAY], 0)
            self.keys("alt+Cyrillic_de")
            self.wait_state("Настройки", lambda s: s["checks"].get(SHOW_DAY) == 1, "Alt+Д ticks the weekday box")
            self.keys("alt+Cyrillic_ze")
            self.wait_state("Настройки", lambda s: s["focus"] == (INFORM_BEFORE, "Edit"), "Alt+З goes to the days")
            E.env.screenshot(os.path.join(E.artifacts, "settings-keys-russian-accelerators.png"))

            # The up-down steps from what is typed: 999 and Up give the top of the range, 364.
            self.keys("ctrl+a", "9", "9", "9", "Up")
            self.wait_state("Настройки", lambda s: s["edits"].get(INFORM_BEFORE) == "364", "Up after 999")
            self.keys("Down")
            self.wait_state("Настройки", lambda s: s["edits"].get(INFORM_BEFORE) == "363", "Down after 364")

            # A sound path over 260 characters: OK shows a message and the dialog stays.
            self.keys("ctrl+Next", "ctrl+Next")
            self.wait_state("Настройки", lambda s: s["page"] == 2, "the sounds page")
            self.keys("alt+Cyrillic_ze")
            self.wait_state("Настройки", lambda s: s["focus"] == (DATES_SOUND, "Edit"), "Alt+З goes to the sound")
            self.keys("End", "a", "b", "c", "d", "e", "Return")
            deadline = time.time() + 10
            while self.windows_named("Настройки") < 2 and time.time() < deadline:
                time.sleep(0.2)
            E.env.screenshot(os.path.join(E.artifacts, "settings-keys-long-sound.png"))
            self.assertEqual(self.windows_named("Настройки"), 2, "a message over the dialog")
            self.keys("Return")
            self.wait_state("Настройки", lambda s: s["focus"] == (DATES_SOUND, "Edit"),
                            "the dialog stays, at the long path")
            self.keys("Escape")
            self.assertIsNone(E.env.find_window("Настройки", seconds=8, gone=True), "Cancel closes the dialog")
        finally:
            self.assertTrue(E.env.close(p))
        values = E.env.settings()
        self.assertEqual(values["DatesSound"][1], kept)
        self.assertEqual(E.env.number(values, "ShowDay"), 0)

    def test_english_keyboard_path(self):
        E.env.use_language()
        p = self.start()
        try:
            self.open_dialog("Settings")
            self.assertIn((TABS, "SysTabControl32"), self.tab_cycle("Settings"), "Tab reaches the tab strip")
            self.walk_pages("Settings", "english")
            self.keys("alt+w")
            self.wait_state("Settings", lambda s: s["checks"].get(SHOW_DAY) == 1, "Alt+W ticks the weekday box")
            self.keys("alt+r")
            self.wait_state("Settings", lambda s: s["focus"] == (INFORM_BEFORE, "Edit"), "Alt+R goes to the days")
            E.env.screenshot(os.path.join(E.artifacts, "settings-keys-english-accelerators.png"))
            self.keys("Return")
            self.assertIsNone(E.env.find_window("Settings", seconds=8, gone=True), "OK closes the dialog")
        finally:
            self.assertTrue(E.env.close(p))
        self.assertEqual(E.env.number(E.env.settings(), "ShowDay"), 1)
