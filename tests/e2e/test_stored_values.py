"""End-to-end cases of a hostile settings key: every stored value of the wrong kind or size, texts
far too long, device names and climbing paths, a list of 10,000 files. The program starts with
the built-in skin and the defaults or clamped values, and stores sound values at exit."""
import datetime
import os
import time

from context import ENV_REF as E
from context import ProgramCase

NUMBERS = {  # name -> the range a value read back must lie in (None: not clamped)
    "UseShell": (0, 1), "UseGroup": (0, 1), "UseStartup": (0, 1), "UseDesktop": (0, 1),
    "AutoExit": (0, 1), "AutoList": (0, 1), "IsDefault": (0, 1), "Hidden": (0, 1), "HideTips": (0, 1),
    "NoYesterday": (0, 1), "OnceADay": (0, 1), "OneRunPerStart": (0, 1), "ShowDay": (0, 1),
    "Gradient": (0, 1), "Thousand": (0, 1), "NotifyToday": (0, 1), "ExitDelay": (5, 99), "InformBefore": (0, 364), "Speed": (0, 2),
    "RunPos": None, "WindowPosX": None, "WindowPosY": None, "LastDay": None, "LastMonth": None, "LastYear": None,
}
TEXTS = ["Location", "Languages", "LangFile", "Skin", "DatesSound", "EventsSound", "NoticeAnnounced",
         "DatesFile001", "EventsFile001", "RunsFile001"]


def every_value(kind, data):
    return {name: (kind, data) for name in list(NUMBERS) + TEXTS}


class StoredValueTests(ProgramCase):
    def run_program(self, values, label, hidden=False):
        """Starts with the values stored, checks that the window has the built-in skin's size
        and is shown (or, hidden, is not), and ends it; the values read back."""
        E.env.import_values(values)
        p = self.start()
        try:
            deadline = time.time() + 20
            while True:
                g = E.env.window_geometry()
                if g.get("state") == "IsViewable" or time.time() > deadline:
                    break
                time.sleep(0.3)
            expected = "IsViewable" if not hidden else "IsUnMapped"
            self.assertEqual((g["width"], g["height"], g["state"]), (400, 300, expected), label)
            E.env.screenshot(os.path.join(E.artifacts, f"stored-values-{label}.png"))
            self.dates_pane = E.env.query("--utf8", "2").stdout.decode("utf-8")
        finally:
            self.assertTrue(E.env.close(p), f"{label}: the program did not end")
        stored = E.env.settings()
        self.assertIsNotNone(stored, label)
        return stored

    def assert_sound(self, stored, label):
        for name, limits in NUMBERS.items():
            kind, text = stored[name]
            self.assertEqual(kind, "REG_BINARY", f"{label}: {name}")
            if limits:
                self.assertTrue(limits[0] <= int(text) <= limits[1], f"{label}: {name} = {text}")
        for name in ("Location", "Languages", "LangFile", "Skin", "DatesSound", "EventsSound", "NoticeAnnounced"):
            kind, text = stored[name]
            self.assertEqual(kind, "REG_SZ", f"{label}: {name}")
            self.assertLess(len(text), 260, f"{label}: {name}")

    def test_values_of_the_wrong_kind_or_size(self):
        cases = [  # label, values, Hidden read as 1
            ("sz", every_value("sz", "12345"), False),
            ("dword", every_value("dword", 0x7FFFFFFF), True),
            ("multi-sz", every_value("multi_sz", ["C:\\a.txt", "C:\\b.txt"]), False),
            ("binary-0", every_value("binary", b""), False),
            ("binary-3", every_value("binary", b"\xff\xff\x7f"), True),
            ("binary-5", every_value("binary", b"\x01\x00\x00\x00\x01"), False),
            ("binary-4096", every_value("binary", bytes(range(256)) * 16), False),
            ("text-100000", every_value("sz", "x" * 100000), False),
        ]
        for label, values, hidden in cases:
            with self.subTest(label):
                E.env.reset_settings()
                self.assert_sound(self.run_program(values, label, hidden), label)

    def test_device_names_and_climbing_paths(self):
        today = datetime.date.today()
        dates = E.env.write_file("hostile/dates.txt", f"{today.day}.{today.month} Today\r\n".encode("cp1251"))
        values = {
            "Skin": ("sz", "C:\\hostile\\..\\..\\..\\CON"),
            "IsDefault": ("binary", (0).to_bytes(4, "little")),
            "Languages": ("sz", "\\\\.\\"),
            "LangFile": ("sz", "CON"),
            "DatesSound": ("sz", "CON"),
            "EventsSound": ("sz", "\\\\.\\CON"),
            "DatesFile001": ("sz", "CON"),
            "DatesFile002": ("sz", "\\\\.\\CON"),
            "DatesFile003": ("sz", "C:\\hostile\\..\\hostile\\..\\..\\hostile\\dates.txt"),
            "DatesFile004": ("sz", "NUL"),
            "EventsFile001": ("sz", "\\\\.\\"),
            "EventsFile002": ("sz", dates),
            "RunsFile001": ("sz", "CON"),
            "RunsFile002": ("sz", "C:\\hostile\\.."),
        }
        stored = self.run_program(values, "devices")
        for name, (kind, text) in values.items():
            if kind == "sz" and name != "Skin":  # stored back as they were
                self.assertEqual(stored[name], ("REG_SZ", text), name)
        self.assertEqual(E.env.number(stored, "IsDefault"), 1, "a skin that cannot be read gives the built-in one")
        # The file behind the climbing path was read, and the devices gave nothing.
        self.assertEqual(self.dates_pane.splitlines(), ["+Сегодня Today"])

    def test_a_list_of_ten_thousand_files(self):
        values = {f"DatesFile{n:03d}": ("sz", f"C:\\many\\dates-{n}.txt") for n in range(1, 10001)}
        E.env.write_file("many/dates-10000.txt", b"1.1 New year\r\n")
        stored = self.run_program(values, "ten-thousand")
        self.assertEqual(stored.get("DatesFile10000"), ("REG_SZ", "C:\\many\\dates-10000.txt"))
        self.assertNotIn("DatesFile10001", stored)
        self.assertEqual(sum(1 for name in stored if name.startswith("DatesFile")), 10000)
