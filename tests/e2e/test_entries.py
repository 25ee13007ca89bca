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


class EntryCase(ProgramCase):
    """What the entry cases share: keys, typing, the files and panes, the dialog."""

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


@unittest.skipUnless(commands.available(), "needs the Windows cross compiler for the command helper")
class EntryTests(EntryCase):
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


# The keys after the kind, for each kind in the order of the dialog's list: the fields the kind
# enables, in their tab order, and the line it makes. A weekday or week combo box is set with
# Home and Down.
KINDS = [
    ("Ev", ["20", "5", "2027"], "20.05.2027 Ev", "events"),
    ("Yr", ["15", "3", "1980"], "15.03.1980 Yr", "dates"),
    ("Mo", ["7"], "7 Mo", "dates"),
    ("Wk", ["0", ("Home", "Down")], "Пн Wk", "dates"),
    ("Rk", ["3", ("Home",), ("End",)], "Вс5.03 Rk", "dates"),
    ("Dw", ["13", "0", ("Home", "Down", "Down", "Down", "Down", "Down")], "13Пт Dw", "dates"),
    ("Es", [("Home",), "49"], "Пасха+49 Es", "dates"),
]


@unittest.skipUnless(commands.available(), "needs the Windows cross compiler for the command helper")
class EveryKindTests(EntryCase):
    def test_one_entry_of_each_kind_by_keyboard_then_one_changed_and_one_removed_from_the_pane(self):
        import datetime
        E.env.set_number("WindowPosX", 100)
        E.env.set_number("WindowPosY", 100)
        today = datetime.date.today()
        tomorrow = today + datetime.timedelta(days=1)
        dates = f"; даты\r\n{today.day}.{today.month} Alpha\r\n{tomorrow.day}.{tomorrow.month} Beta\r\n".encode("cp1251")
        events = "1.1.2030 Новый год\n".encode("utf-8")
        E.env.set_string("DatesFile001", E.env.write_file("kinds/dates.txt", dates))
        E.env.set_string("EventsFile001", E.env.write_file("kinds/events.txt", events))
        p = self.start()
        try:
            for k, (text, fields, line, _) in enumerate(KINDS):
                self.open_dialog("Новая запись")
                self.type(text)
                self.keys("Tab", "Home", *["Down"] * k)
                for value in fields:
                    self.keys("Tab")
                    if isinstance(value, tuple):
                        self.keys(*value)
                    else:
                        self.type(value)
                time.sleep(0.3)
                if k == 0:
                    E.env.screenshot(os.path.join(E.artifacts, "entry-dialog-event.png"))
                self.keys("Return")
                self.assertIsNone(E.env.find_window("Новая запись", seconds=8, gone=True), f"{line}: not closed")
            want_dates = dates + b"".join((l + "\r\n").encode("cp1251") for _, _, l, f in KINDS if f == "dates")
            want_events = events + b"".join((l + "\n").encode("utf-8") for _, _, l, f in KINDS if f == "events")
            self.assertTrue(self.wait_for(lambda: self.read("kinds/dates.txt") == want_dates), self.read("kinds/dates.txt"))
            self.assertEqual(self.read("kinds/events.txt"), want_events)

            # The first line of the dates pane, today's Alpha: its menu's Change, a new text.
            g = E.env.window_geometry()
            self.assertTrue(self.wait_for(lambda: self.pane(2).startswith("+Сегодня Alpha")), self.pane(2))
            E.env.xdotool("mousemove", str(g["x"] + 100), str(g["y"] + 68))
            E.env.xdotool("click", "3")
            time.sleep(0.5)
            self.keys("Down", "Down", "Return")
            self.assertIsNotNone(E.env.find_window("Изменить запись"), "Change did not open the dialog")
            self.keys("End")
            self.type("!")
            self.keys("Return")
            self.assertIsNone(E.env.find_window("Изменить запись", seconds=8, gone=True))
            changed = want_dates.replace(b" Alpha\r\n", b" Alpha!\r\n")
            self.assertTrue(self.wait_for(lambda: self.read("kinds/dates.txt") == changed), self.read("kinds/dates.txt"))

            # The second line, tomorrow's Beta: Remove, and Yes to the question.
            self.assertTrue(self.wait_for(lambda: "Alpha!" in self.pane(2)), self.pane(2))
            E.env.xdotool("mousemove", str(g["x"] + 100), str(g["y"] + 80))
            E.env.xdotool("click", "3")
            time.sleep(0.5)
            self.keys("Down", "Down", "Down", "Return")
            self.assertIsNotNone(E.env.find_window("QUILLET! vespera"), "Remove asked nothing")
            time.sleep(0.3)
            self.keys("Return")  # Yes is the default answer
            removed = changed.replace(f"{tomorrow.day}.{tomorrow.month} Beta\r\n".encode("cp1251"), b"")
            self.assertTrue(self.wait_for(lambda: self.read("kinds/dates.txt") == removed), self.read("kinds/dates.txt"))
            self.assertEqual(self.read("kinds/events.txt"), want_events)
        finally:
            self.assertTrue(E.env.close(p))


@unittest.skipUnless(commands.available(), "needs the Windows cross compiler for the command helper")
class CalendarEntryTests(EntryCase):
    def test_a_double_click_on_a_day_of_the_calendar_adds_an_entry_on_that_day(self):
        import datetime
        E.env.set_number("WindowPosX", 100)
        E.env.set_number("WindowPosY", 100)
        dates = "25.12 Рождество\r\n".encode("cp1251")
        E.env.set_string("DatesFile001", E.env.write_file("calendar/dates.txt", dates))
        p = self.start()
        try:
            g = E.env.window_geometry()
            E.env.xdotool("mousemove", str(g["x"] + 200), str(g["y"] + 20))
            E.env.xdotool("key", "F4")
            calendar = E.env.find_window("Calendar", seconds=10)
            self.assertIsNotNone(calendar, "F4 did not open the calendar")
            time.sleep(0.5)
            # 1 January: the first column of the first month, in its weekday's row (Monday first).
            row = datetime.date(datetime.date.today().year, 1, 1).weekday()
            E.env.xdotool("mousemove", str(calendar["x"] + 24), str(calendar["y"] + 57 + 10 * row))
            E.env.xdotool("click", "--repeat", "2", "--delay", "120", "1")
            dialog = E.env.find_window("Новая запись")
            self.assertIsNotNone(dialog, "the double click opened no entry dialog")
            time.sleep(0.5)
            E.env.screenshot(os.path.join(E.artifacts, "entry-from-calendar.png"))
            E.env.xdotool("mousemove", str(dialog["x"] + 200), str(dialog["y"] + 16))
            E.env.xdotool("click", "1")
            self.type("Cal")
            self.keys("Return")
            self.assertIsNone(E.env.find_window("Новая запись", seconds=8, gone=True))
            self.assertTrue(self.wait_for(lambda: self.read("calendar/dates.txt") != dates))
            self.assertEqual(self.read("calendar/dates.txt"), dates + b"01.01 Cal\r\n")
        finally:
            self.assertTrue(E.env.close(p))
