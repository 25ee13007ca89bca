"""End-to-end cases of start-up, single instance, daily mode, settings store and queries."""
import datetime
import os
import time

from context import ENV_REF as E
from context import ProgramCase


class ShellTests(ProgramCase):
    """Start-up, single instance, daily mode, settings store and the query protocol."""

    def test_first_run_creates_every_setting(self):
        self.assertIsNone(E.env.settings())
        p = self.start()
        self.assertTrue(E.env.close(p), "query code 1 did not close the program")
        values = E.env.settings()
        self.assertIsNotNone(values)
        for name in ("UseShell", "UseGroup", "UseStartup", "UseDesktop", "Location", "Languages", "LangFile",
                     "Skin", "DatesSound", "EventsSound", "WindowPosX", "WindowPosY", "AutoExit", "AutoList",
                     "IsDefault", "Hidden", "HideTips", "NoYesterday", "OnceADay", "OneRunPerStart", "ShowDay",
                     "Gradient", "Thousand", "RunPos", "ExitDelay", "InformBefore", "Speed", "LastDay",
                     "LastMonth", "LastYear"):
            self.assertIn(name, values)
        self.assertEqual(values["ExitDelay"][0], "REG_BINARY")
        self.assertEqual(E.env.number(values, "ExitDelay"), 45)
        self.assertEqual(E.env.number(values, "InformBefore"), 20)
        self.assertEqual(E.env.number(values, "IsDefault"), 1)
        # Texts are stored without a terminating zero.
        self.assertEqual(values["Location"][0], "REG_SZ")
        self.assertTrue(values["Location"][1].lower().endswith("quilvesp.exe"), values["Location"])
        today = datetime.date.today()
        self.assertEqual((E.env.number(values, "LastDay"), E.env.number(values, "LastMonth"),
                          E.env.number(values, "LastYear")), (today.day, today.month, today.year))
        self.assertNotIn("DatesFile001", values)

    def test_values_are_clamped_when_read(self):
        E.env.set_number("InformBefore", 400)
        E.env.set_number("ExitDelay", 3)
        E.env.set_number("Speed", 7)
        E.env.set_number("WindowPosX", -200)
        p = self.start()
        self.assertTrue(E.env.close(p))
        values = E.env.settings()
        self.assertEqual(E.env.number(values, "InformBefore"), 364)
        self.assertEqual(E.env.number(values, "ExitDelay"), 5)
        self.assertEqual(E.env.number(values, "Speed"), 2)
        self.assertEqual(E.env.number(values, "WindowPosX"), -200)

    def test_presence_and_empty_link_block(self):
        p = self.start()
        try:
            out = E.env.query("--records", "0")
            self.assertEqual(out.returncode, 0, out.stderr)
            self.assertEqual(out.stdout.decode().splitlines(), ["record 0, 0 bytes", "present (0 bytes)"])
            out = E.env.query("--records", "5")
            self.assertEqual(out.stdout.decode().splitlines(), ["record 5, 1 bytes"])
        finally:
            E.env.close(p)

    def test_second_start_hands_over_and_exits(self):
        p = self.start()
        try:
            second = E.env.launch()  # empty command line: the running copy does nothing
            second.wait(timeout=30)
            # A path with a space reaches the program in quotation marks, as from the shell.
            skin = E.env.write_file("my skins/none.qvs", b"not an archive")
            second = E.env.launch(skin)
            second.wait(timeout=30)
            self.assertIsNone(p.poll(), "the first copy must keep running")
            self.assertEqual(E.env.query("0").returncode, 0)
        finally:
            self.assertTrue(E.env.close(p))
        values = E.env.settings()
        # A skin that cannot be used falls back to the built-in one; the path is kept either way.
        self.assertEqual(values["Skin"][1], skin)

    def test_daily_start_after_a_run_today_exits_at_once(self):
        today = datetime.date.today()
        E.env.set_number("OnceADay", 1)
        E.env.set_number("LastDay", today.day)
        E.env.set_number("LastMonth", today.month)
        E.env.set_number("LastYear", today.year)
        p = E.env.launch("/daily")
        p.wait(timeout=30)
        self.assertNotEqual(E.env.query("0").returncode, 0, "no window may exist")

    def test_daily_start_with_once_a_day_off_runs(self):
        today = datetime.date.today()
        E.env.set_number("LastDay", today.day)
        E.env.set_number("LastMonth", today.month)
        E.env.set_number("LastYear", today.year)
        p = self.start("/daily")
        self.assertTrue(E.env.close(p))
        self.assertEqual(E.env.settings()["Skin"][1], "")  # "/daily" is no skin path

    def test_window_is_shown(self):
        p = self.start()
        try:
            time.sleep(1)
            geometry = E.env.window_geometry()
            self.assertIsNotNone(geometry)
            self.assertEqual(geometry.get("state"), "IsViewable")
            self.assertGreater(geometry["width"], 100)
            E.env.screenshot(os.path.join(E.artifacts, "shell-window.png"))
        finally:
            E.env.close(p)


