"""End-to-end cases of the year calendar: opened by a double click on the date field, drawn with
its Sundays in red, stepped to the next year, closed by its button, opened again by F4 and
dragged; the program ends with it open. And by the keyboard alone: F4, the keys that turn the
year, Home, Escape, the day cursor and Enter."""
import datetime
import os
import time
import unittest

from context import ENV_REF as E
from context import ProgramCase
from wineenv import crop, pixel

# Prints the X cursor's image shown at the pointer (size and a hash of its pixels): Wine sets the
# cursor a window asks for on the X side.

LINES = (207, 207, 207)
WHITE = (255, 255, 255)


IDC_ENTRY_DAY = 1122  # the entry dialog's day and month fields
IDC_ENTRY_MONTH = 1123


def wait_calendar(shown, seconds=10):
    """The calendar's place once it is shown; with shown False, None once it is gone."""
    return E.env.find_window("Calendar", seconds=seconds, gone=not shown)


def january_cell(year, day):
    """The box of a January day: weeks are columns 15 wide from x 17, Monday to Sunday rows 10
    high from y 52."""
    first_row = datetime.date(year, 1, 1).weekday()  # Monday 0
    index = first_row + day - 1
    x = 17 + 15 * (index // 7)
    y = 52 + 10 * (index % 7)
    return x, y, 15, 10


def colours(png, box):
    """Counts of reddish and of grey (drawn, not white) pixels in a day's box, with a pixel
    around it for the unclipped text."""
    x, y, w, h = box
    raw = crop(png, x - 1, y - 1, w + 2, h + 2)
    red = grey = 0
    for i in range(0, len(raw), 3):
        r, g, b = raw[i], raw[i + 1], raw[i + 2]
        if r - g > 50 and r - b > 50:
            red += 1
        elif r < 200 and abs(r - g) < 20 and abs(r - b) < 20:
            grey += 1
    return red, grey


def first_sunday(year):
    return 1 + (6 - datetime.date(year, 1, 1).weekday())


def plain_january_day(year):
    """A January day that is neither a Sunday nor a holiday (1, 2 and 7 are)."""
    day = 10
    while datetime.date(year, 1, day).weekday() == 6:
        day += 1
    return day


class CalendarTests(ProgramCase):
    def setUp(self):
        super().setUp()
        # The main window clear of the calendar's place at the top left.
        E.env.set_number("WindowPosX", 500)
        E.env.set_number("WindowPosY", 300)

    def check_year(self, shot, year):
        red, grey = colours(shot, january_cell(year, first_sunday(year)))
        self.assertGreater(red, 3, f"the first Sunday of January {year} is red")
        red, grey = colours(shot, january_cell(year, plain_january_day(year)))
        self.assertEqual(red, 0, f"a plain weekday of January {year} is not red")
        self.assertGreater(grey, 3, f"a plain weekday of January {year} is drawn in grey")
        red, _ = colours(shot, january_cell(year, 7))
        self.assertGreater(red, 3, f"7 January {year} is a holiday")

    def wait_year(self, year, name, seconds=10):
        """A screenshot showing the year, taken again until it does or the time is up."""
        deadline = time.time() + seconds
        while True:
            shot = E.env.screenshot(os.path.join(E.artifacts, name))
            try:
                self.check_year(shot, year)
                return shot
            except AssertionError:
                if time.time() > deadline:
                    raise
            time.sleep(0.3)

    def test_calendar_by_keyboard(self):
        p = self.start()
        try:
            g = E.env.window_geometry()
            # The keyboard goes to the main window as a user's click on its header gives it.
            E.env.xdotool("mousemove", str(g["x"] + 200), str(g["y"] + 20))
            E.env.xdotool("click", "1")
            E.env.xdotool("key", "F4")
            self.assertIsNotNone(wait_calendar(True), "F4 opens the calendar")
            year = datetime.date.today().year
            self.wait_year(year, "calendar-keys.png")
            for key, shown in (("Next", year + 1), ("Next", year + 2), ("Prior", year + 1), ("Prior", year),
                               ("Prior", year - 1), ("Home", year)):
                E.env.xdotool("key", key)
                self.wait_year(shown, f"calendar-key-{key.lower()}-{shown}.png")
            # The day cursor starts on today; Down goes to the next day, and past 31 December
            # into the next year, Up back.
            today = datetime.date.today()
            to_new_year = (datetime.date(year + 1, 1, 1) - today).days
            E.env.xdotool("key", "--delay", "20", *["Down"] * to_new_year)
            self.wait_year(year + 1, "calendar-cursor-new-year.png")
            E.env.xdotool("key", "Up")
            shot = self.wait_year(year, "calendar-cursor.png")
            # Enter adds an entry on the cursor's day (31 December now), as a double click does.
            E.env.xdotool("key", "Return")
            dialog = E.env.find_window("Новая запись")
            self.assertIsNotNone(dialog, "Enter on the calendar opened no entry dialog")
            edits = E.env.dialog_state("Новая запись")["edits"]
            self.assertEqual((edits.get(IDC_ENTRY_DAY), edits.get(IDC_ENTRY_MONTH)), ("31", "12"))
            E.env.xdotool("key", "Escape")
            self.assertIsNone(E.env.find_window("Новая запись", seconds=8, gone=True))
            # The keyboard back to the calendar, as a user's click on it gives it.
            calendar = wait_calendar(True)
            E.env.xdotool("mousemove", str(calendar["x"] + 300), str(calendar["y"] + 8))
            E.env.xdotool("click", "1")
            E.env.xdotool("key", "Escape")
            self.assertIsNone(wait_calendar(False), "Escape closes the calendar")
            self.assertEqual(E.env.query("0").returncode, 0)
        finally:
            self.assertTrue(E.env.close(p))

    def test_calendar_opens_steps_and_closes(self):
        p = self.start()
        try:
            g = E.env.window_geometry()
            # The built-in skin's date field, (193, 277)-(310, 291) in the window.
            E.env.xdotool("mousemove", str(g["x"] + 250), str(g["y"] + 284))
            E.env.xdotool("click", "--repeat", "2", "--delay", "60", "1")
            c = wait_calendar(True)
            self.assertIsNotNone(c, "a double click on the date field opens the calendar")
            self.assertEqual((c["x"], c["y"], c["width"], c["height"]), (0, 0, 440, 330))
            time.sleep(0.5)
            year = datetime.date.today().year
            shot = E.env.screenshot(os.path.join(E.artifacts, "calendar.png"))
            self.assertEqual(pixel(shot, 0, 200), LINES, "the frame")
            self.assertEqual(pixel(shot, 200, 130), LINES, "a grid line between the month rows")
            self.assertEqual(pixel(shot, 60, 126), WHITE, "the background")
            self.check_year(shot, year)
            title = crop(shot, 60, 5, 320, 20)

            # The next-year button: a press turns its glyph red, the release shows the next year.
            E.env.xdotool("mousemove", "48", "15")
            E.env.xdotool("mousedown", "1")
            time.sleep(0.4)
            pressed = E.env.screenshot(os.path.join(E.artifacts, "calendar-pressed.png"))
            self.assertGreater(colours(pressed, (44, 10, 10, 12))[0], 3, "the pressed glyph is red")
            E.env.xdotool("mouseup", "1")
            time.sleep(0.5)
            shot = E.env.screenshot(os.path.join(E.artifacts, "calendar-next-year.png"))
            self.assertNotEqual(crop(shot, 60, 5, 320, 20), title, "the title names another year")
            self.check_year(shot, year + 1)
            self.assertEqual(colours(shot, (44, 10, 10, 12))[0], 0, "the glyph is grey again")

            # The close button; the program runs on.
            E.env.xdotool("mousemove", "404", "15")
            E.env.xdotool("click", "1")
            self.assertIsNone(wait_calendar(False), "the close button closes the calendar")
            self.assertEqual(E.env.query("0").returncode, 0)

            # F4 on the main window opens it anew, on the current year.
            cursor_readable = E.env.cursor_tool() is not None
            skin_cursor = E.env.cursor_at(g["x"] + 200, g["y"] + 20) if cursor_readable else None
            if cursor_readable:
                self.assertTrue(skin_cursor, "the cursor image could not be read")
            # The closed calendar leaves the keyboard to the next window in line (without a window
            # manager, Wine's tray window); a click on the header gives it back, as a user's would.
            E.env.xdotool("mousemove", str(g["x"] + 200), str(g["y"] + 20))
            E.env.xdotool("click", "1")
            E.env.xdotool("key", "F4")
            c = wait_calendar(True)
            self.assertIsNotNone(c, "F4 opens the calendar")
            time.sleep(0.5)
            shot = E.env.screenshot(os.path.join(E.artifacts, "calendar-reopened.png"))
            self.assertEqual(crop(shot, 60, 5, 320, 20), title, "opened again on the current year")
            if skin_cursor:
                self.assertEqual(E.env.cursor_at(300, 200), skin_cursor, "the calendar shows the skin's cursor")

            # A press outside the buttons drags the window; it keeps its size.
            E.env.xdotool("mousemove", "200", "60")
            E.env.xdotool("mousedown", "1")
            for step in range(1, 11):
                E.env.xdotool("mousemove", str(200 + 12 * step), str(60 + 8 * step))
                time.sleep(0.05)
            E.env.xdotool("mouseup", "1")
            deadline = time.time() + 5
            while (c := wait_calendar(True))["x"] != 120 and time.time() < deadline:
                time.sleep(0.2)
            self.assertEqual((c["x"], c["y"], c["width"], c["height"]), (120, 80, 440, 330))
            E.env.screenshot(os.path.join(E.artifacts, "calendar-dragged.png"))
        finally:
            self.assertTrue(E.env.close(p))
