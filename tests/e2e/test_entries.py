"""End-to-end cases of the entries: one added through the dialog with the keyboard, in the
file's own encoding and line ends; a file changed by another program shown without F5; the
dialog's screenshots in both languages."""
import os
import time
import unittest

import commands
from context import ENV_REF as E
from context import ProgramCase

ADD_ENTRY = 1020


@unittest.skipUnless(commands.available(), "needs the Windows cross compiler for the command helper")
class EntryTests(ProgramCase):
    def keys(self, *names):
        for name in names:
            E.env.xdotool("key", name)
            time.sleep(0.15)

    def type(self, text):
        E.env.xdotool("type", "--delay", "60", text)
        time.sleep(0.2)

    def read(self, relative):
        with open(E.env.host_path(relative), "rb") as f:
            return f.read()

    def pane(self, code):
        return E.env.query("--utf8", str(code)).stdout.decode("utf-8")

    def wait_for(self, predicate, seconds=20):
        deadline = time.time() + seconds
        while not predicate() and time.time() < deadline:
            time.sleep(0.2)
        return predicate()

    def open_dialog(self, caption):
        self.assertTrue(commands.post_command(ADD_ENTRY), "the main window was not found")
        dialog = E.env.find_window(caption)
        self.assertIsNotNone(dialog, "the entry dialog did not open")
        return dialog

    def test_an_entry_typed_in_the_dialog_is_appended_in_the_files_encoding_and_shown(self):
        E.env.set_number("WindowPosX", 100)
        E.env.set_number("WindowPosY", 100)
        dates = "; даты\r\n25.12 Рождество\r\n".encode("cp1251")
        events = "1.1.2030 Новый год\n".encode("utf-8")
        E.env.set_string("DatesFile001", E.env.write_file("entries/dates.txt", dates))
        E.env.set_string("EventsFile001", E.env.write_file("entries/events.txt", events))
        p = self.start()
        try:
            self.open_dialog("Новая запись")
            # The text has the focus; Tab walks the kind, the day, the month and the year.
            self.type("Ivan")
            self.keys("Tab", "Tab")
            self.type("15")
            self.keys("Tab")
            self.type("3")
            self.keys("Tab")
            self.type("1980")
            time.sleep(0.5)
            E.env.screenshot(os.path.join(E.artifacts, "entry-dialog.png"))
            self.keys("Return")
            self.assertIsNone(E.env.find_window("Новая запись", seconds=8, gone=True), "OK did not close the dialog")
            self.assertTrue(self.wait_for(lambda: self.read("entries/dates.txt") != dates))
            self.assertEqual(self.read("entries/dates.txt"), dates + b"15.03.1980 Ivan\r\n")
            self.assertEqual(self.read("entries/events.txt"), events)

            # Another program writes the events file: its line shows within a second or so.
            with open(E.env.host_path("entries/events.txt"), "ab") as f:
                f.write(f"{time.localtime().tm_mday}.{time.localtime().tm_mon} Сегодня в файле\n".encode("utf-8"))
            started = time.time()
            self.assertTrue(self.wait_for(lambda: "Сегодня в файле" in self.pane(3), seconds=20),
                            "the changed events file was not shown")
            print(f"changed file shown after {time.time() - started:.2f} s")
        finally:
            self.assertTrue(E.env.close(p))

    def test_the_dialog_in_english(self):
        E.env.use_language()
        p = self.start()
        try:
            self.open_dialog("New entry")
            self.type("Party")
            time.sleep(0.5)
            E.env.screenshot(os.path.join(E.artifacts, "entry-dialog-english.png"))
            self.keys("Escape")
            self.assertIsNone(E.env.find_window("New entry", seconds=8, gone=True))
        finally:
            self.assertTrue(E.env.close(p))
