"""End-to-end cases of the settings dialog's layout, measured by the text-measuring helper: with
the built-in Russian texts, the shipped English file and a language file of long texts, no
text is cut by its control, every page lies in its tab body below all the rows of the tab
captions, and every control lies inside its page."""
import os
import time
import unittest

import commands
from context import ENV_REF as E
from context import ProgramCase

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")

# Texts two or three times as long as the shipped ones: tab captions that take three rows and
# more, labels and check boxes far wider than their controls.
LONG = {
    1000: "Long texts", 2000: "Settings with long texts", 2001: "Keep these settings", 2002: "Forget the changes",
    2100: "Messages and reminders", 2101: "Show only one &aphorism each time the program starts",
    2102: "Do not show the entries of &yesterday at all", 2103: "Show the day of the &week in every line",
    2104: "Show the &thousand-day anniversaries as well", 2105: "&Remind me this many days",
    2106: "&days before the date comes", 2107: "&Notify me of today's entries with a notification",
    2200: "Main window and start-up",
    2201: "Start &hidden in the notification area", 2202: "Run at most &once a day from the start-up folder",
    2203: "Switch all &tooltips of the main window off", 2204: "Show the lines in a &gradient of colours",
    2205: "E&xit by itself after", 2206: "&seconds without any input", 2300: "Sounds for today's entries",
    2301: "Sound for the notable &dates of today", 2302: "Sound for the planned &events of today",
    2400: "Scrolling of both panes", 2401: "&Scroll the messages automatically", 2402: "S&peed of the scrolling",
    2403: "S&lowly and gently", 2404: "Very &fast", 2500: "Files of notable dates",
    2501: "Description", 2502: "Path", 2600: "Files of planned events", 2700: "Files of aphorisms",
    2800: "Other settings and the language", 2801: "Shortcut on the &desktop of this user",
    2802: "Program &group in the start menu", 2803: "Shortcut in the &Startup folder",
    2804: "&Associate the program with *.QVS skin files", 2805: "&Language of the program:",
}


def russian_captions():
    captions = {}
    for line in open(os.path.join(ROOT, "resources", "strings.txt"), encoding="utf-8"):
        number, _, rest = line.partition("\t")
        if number.isdigit() and 50 <= int(number) <= 57:
            captions[int(number)] = rest.split("\t")[-1].strip()  # the text ends the line
    return [captions[n] for n in range(50, 58)]


def english_captions():
    keys = dict(line.split("=", 1) for line in open(os.path.join(ROOT, "languages", "english.lng"), "rb")
                .read().decode("cp1251").splitlines() if "=" in line)
    return [keys[str(2100 + 100 * page)] for page in range(8)]


@unittest.skipUnless(commands.available(), "needs the Windows cross compiler for the command helper")
class SettingsLayoutTests(ProgramCase):
    def check_layout(self, caption, captions, name):
        p = self.start()
        try:
            self.assertTrue(commands.post_command(1007), "the main window was not found")
            dialog = E.env.find_window(caption)
            self.assertIsNotNone(dialog, "the settings dialog did not open")
            time.sleep(0.5)
            E.env.screenshot(os.path.join(E.artifacts, f"settings-layout-{name}.png"))
            cut, measured = E.env.measure_texts(caption, pages=captions)
            self.assertGreaterEqual(measured, 75, "every text, page and control was measured")
            self.assertEqual(cut, [], f"{name}: texts, pages or controls cut")
            E.env.xdotool("key", "Escape")
            self.assertIsNone(E.env.find_window(caption, seconds=8, gone=True), "Cancel did not close the dialog")
        finally:
            self.assertTrue(E.env.close(p))

    def test_russian_texts_fit(self):
        self.check_layout("Настройки", russian_captions(), "russian")

    def test_english_texts_fit(self):
        E.env.use_language()
        self.check_layout("Settings", english_captions(), "english")

    def test_long_texts_fit(self):
        text = "".join(f"{key}={value}\r\n" for key, value in sorted(LONG.items()))
        E.env.write_file("lang/long.lng", text.encode("cp1251"))
        E.env.set_string("Languages", E.env.win_path("lang"))
        E.env.set_string("LangFile", "long.lng")
        self.check_layout(LONG[2000], [LONG[2100 + 100 * page] for page in range(8)], "long")
