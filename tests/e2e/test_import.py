"""End-to-end cases of the import dialog: opened by the main window's command 1012, a phone's
contacts file chosen in the file dialog, the lines shown with their check boxes, OK appending the
new lines to the dates file (UTF-8, LF) and the dated ones to the events file (Windows-1251,
CR LF) byte for byte, and the pane showing today's new line at once; with a language file, its
texts on the dialog and Cancel writing nothing."""
import datetime
import os
import time
import unittest

import commands
from context import ENV_REF as E
from context import ProgramCase

DATES = "25.12 Рождество\n".encode("utf-8")
EVENTS = "1.01.2020 Старое\r\n".encode("cp1251")


def contacts(today):
    """Two cards: one born on today's day, and one already in the dates file."""
    return (f"BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Анна Смирнова\r\nBDAY:1990{today:%m%d}\r\nEND:VCARD\r\n"
            "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Рождество\r\nBDAY:--1225\r\nEND:VCARD\r\n").encode("utf-8")


def calendar(day):
    return ("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:1\r\n"
            f"DTSTART;VALUE=DATE:{day:%Y%m%d}\r\nSUMMARY:Концерт\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n").encode("utf-8")


@unittest.skipUnless(commands.available(), "needs the Windows cross compiler for the command helper")
class ImportDialogTests(ProgramCase):
    def prepare(self):
        E.env.set_string("DatesFile001", E.env.write_file("data/dates.txt", DATES))
        E.env.set_string("EventsFile001", E.env.write_file("data/events.txt", EVENTS))
        # Wine's clock is the host's: the program's today.
        self.today = datetime.date.today()
        E.env.write_file("in/phone.vcf", contacts(self.today))
        E.env.write_file("in/cal.ics", calendar(self.today + datetime.timedelta(days=400)))

    def choose(self, caption, names):
        """The file dialog of the import, then the import dialog itself (both carry the caption)."""
        self.assertTrue(commands.post_command(1012), "the main window was not found")
        chooser = E.env.find_window(caption)
        self.assertIsNotNone(chooser, "the file dialog did not open")
        time.sleep(0.5)
        # Without a window manager the dialog gets the keyboard only by a click: into its name box.
        E.env.xdotool("mousemove", "--window", chooser["id"], str(chooser["width"] // 2), str(chooser["height"] - 56))
        E.env.xdotool("click", "1")
        time.sleep(0.3)
        # The folder first; then the names, several of them each in quotes.
        E.env.xdotool("type", "--delay", "30", "C:\\in")
        E.env.xdotool("key", "Return")
        time.sleep(1)
        E.env.xdotool("type", "--delay", "30", names)
        E.env.xdotool("key", "Return")
        deadline = time.time() + 20
        while time.time() < deadline:
            dialog = E.env.find_window(caption, seconds=1)
            if dialog and dialog["id"] != chooser["id"]:
                return dialog
            time.sleep(0.3)
        E.env.screenshot(os.path.join(E.artifacts, "import-not-open.png"))
        self.fail("the import dialog did not open")

    def test_ok_appends_in_each_files_encoding_and_the_pane_shows_it(self):
        self.prepare()
        p = self.start()
        try:
            dialog = self.choose("Импорт дат и событий", '"phone.vcf" "cal.ics"')
            time.sleep(0.5)
            E.env.screenshot(os.path.join(E.artifacts, "import-dialog.png"))
            E.env.xdotool("key", "Return")
            self.assertIsNone(E.env.find_window("Импорт дат и событий", seconds=8, gone=True), "OK did not close")
            deadline = time.time() + 20
            while time.time() < deadline:
                pane = E.env.query("2").stdout.decode("cp1251", "replace")
                if "Анна Смирнова" in pane:
                    break
                time.sleep(0.5)
            self.assertIn("Анна Смирнова", pane, "the dates pane shows the new line")
            self.assertIsNotNone(dialog)
        finally:
            self.assertTrue(E.env.close(p))
        with open(E.env.host_path("data/dates.txt"), "rb") as f:
            self.assertEqual(f.read(), DATES + f"{self.today.day}.{self.today:%m}.1990 Анна Смирнова\n".encode("utf-8"))
        later = self.today + datetime.timedelta(days=400)
        with open(E.env.host_path("data/events.txt"), "rb") as f:
            self.assertEqual(f.read(), EVENTS + f"{later.day}.{later:%m.%Y} Концерт\r\n".encode("cp1251"))

    def test_english_texts_and_cancel_writes_nothing(self):
        E.env.use_language()
        self.prepare()
        p = self.start()
        try:
            self.choose("Import dates and events", "phone.vcf")
            time.sleep(0.5)
            E.env.screenshot(os.path.join(E.artifacts, "import-dialog-english.png"))
            E.env.xdotool("key", "Escape")
            self.assertIsNone(E.env.find_window("Import dates and events", seconds=8, gone=True), "Cancel did not close")
        finally:
            self.assertTrue(E.env.close(p))
        with open(E.env.host_path("data/dates.txt"), "rb") as f:
            self.assertEqual(f.read(), DATES)
