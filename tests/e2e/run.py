#!/usr/bin/env python3
"""End-to-end tests: the real quilvesp.exe under Wine and Xvfb, driven through qvtool query,
the registry and screenshots. Usage: run.py WIN32_BUILD_DIR [--keep] [-k PATTERN]"""
import argparse
import datetime
import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from wineenv import WineEnv  # noqa: E402

ENV = None
ARTIFACTS = None


class ShellTests(unittest.TestCase):
    """Start-up, single instance, daily mode, settings store and the query protocol."""

    def setUp(self):
        ENV.reset_settings()

    def start(self, *args):
        p = ENV.launch(*args)
        self.assertTrue(ENV.wait_running(), "the program did not answer query code 0")
        return p

    def test_first_run_creates_every_setting(self):
        self.assertIsNone(ENV.settings())
        p = self.start()
        self.assertTrue(ENV.close(p), "query code 1 did not close the program")
        values = ENV.settings()
        self.assertIsNotNone(values)
        for name in ("UseShell", "UseGroup", "UseStartup", "UseDesktop", "Location", "Languages", "LangFile",
                     "Skin", "DatesSound", "EventsSound", "WindowPosX", "WindowPosY", "AutoExit", "AutoList",
                     "IsDefault", "Hidden", "HideTips", "NoYesterday", "OnceADay", "OneRunPerStart", "ShowDay",
                     "Gradient", "Thousand", "RunPos", "ExitDelay", "InformBefore", "Speed", "LastDay",
                     "LastMonth", "LastYear"):
            self.assertIn(name, values)
        self.assertEqual(values["ExitDelay"][0], "REG_BINARY")
        self.assertEqual(ENV.number(values, "ExitDelay"), 45)
        self.assertEqual(ENV.number(values, "InformBefore"), 20)
        self.assertEqual(ENV.number(values, "IsDefault"), 1)
        self.assertTrue(values["Location"][1].lower().endswith("quilvesp.exe"), values["Location"])
        today = datetime.date.today()
        self.assertEqual((ENV.number(values, "LastDay"), ENV.number(values, "LastMonth"),
                          ENV.number(values, "LastYear")), (today.day, today.month, today.year))
        self.assertNotIn("DatesFile001", values)

    def test_values_are_clamped_when_read(self):
        ENV.set_number("InformBefore", 400)
        ENV.set_number("ExitDelay", 3)
        ENV.set_number("Speed", 7)
        ENV.set_number("WindowPosX", -200)
        p = self.start()
        self.assertTrue(ENV.close(p))
        values = ENV.settings()
        self.assertEqual(ENV.number(values, "InformBefore"), 364)
        self.assertEqual(ENV.number(values, "ExitDelay"), 5)
        self.assertEqual(ENV.number(values, "Speed"), 2)
        self.assertEqual(ENV.number(values, "WindowPosX"), -200)

    def test_presence_and_empty_link_block(self):
        p = self.start()
        try:
            out = ENV.query("--records", "0")
            self.assertEqual(out.returncode, 0, out.stderr)
            self.assertEqual(out.stdout.decode().splitlines(), ["record 0, 0 bytes", "present (0 bytes)"])
            out = ENV.query("--records", "6")
            self.assertEqual(out.stdout.decode().splitlines(), ["record 6, 1 bytes"])
        finally:
            ENV.close(p)

    def test_second_start_hands_over_and_exits(self):
        p = self.start()
        try:
            second = ENV.launch()  # empty command line: the running copy does nothing
            second.wait(timeout=30)
            # A path with a space reaches the program in quotation marks, as from the shell.
            skin = ENV.write_file("my skins/none.qvs", b"not an archive")
            second = ENV.launch(skin)
            second.wait(timeout=30)
            self.assertIsNone(p.poll(), "the first copy must keep running")
            self.assertEqual(ENV.query("0").returncode, 0)
        finally:
            self.assertTrue(ENV.close(p))
        values = ENV.settings()
        # A skin that cannot be used falls back to the built-in one; the path is kept either way.
        self.assertEqual(values["Skin"][1], skin)

    def test_daily_start_after_a_run_today_exits_at_once(self):
        today = datetime.date.today()
        ENV.set_number("OnceADay", 1)
        ENV.set_number("LastDay", today.day)
        ENV.set_number("LastMonth", today.month)
        ENV.set_number("LastYear", today.year)
        p = ENV.launch("/daily")
        p.wait(timeout=30)
        self.assertNotEqual(ENV.query("0").returncode, 0, "no window may exist")

    def test_daily_start_with_once_a_day_off_runs(self):
        today = datetime.date.today()
        ENV.set_number("LastDay", today.day)
        ENV.set_number("LastMonth", today.month)
        ENV.set_number("LastYear", today.year)
        p = self.start("/daily")
        self.assertTrue(ENV.close(p))
        self.assertEqual(ENV.settings()["Skin"][1], "")  # "/daily" is no skin path

    def test_window_is_shown(self):
        p = self.start()
        try:
            time.sleep(1)
            geometry = ENV.window_geometry()
            self.assertIsNotNone(geometry)
            self.assertEqual(geometry.get("state"), "IsViewable")
            self.assertGreater(geometry["width"], 100)
            ENV.screenshot(os.path.join(ARTIFACTS, "shell-window.png"))
        finally:
            ENV.close(p)


def main():
    global ENV, ARTIFACTS
    parser = argparse.ArgumentParser()
    parser.add_argument("build_dir")
    parser.add_argument("--keep", action="store_true", help="keep the Wine prefix")
    parser.add_argument("-k", dest="pattern", default=None)
    parser.add_argument("--artifacts", default=os.path.join(os.getcwd(), "e2e-artifacts"))
    args = parser.parse_args()
    ARTIFACTS = args.artifacts
    os.makedirs(ARTIFACTS, exist_ok=True)

    ENV = WineEnv(args.build_dir, keep=args.keep).start()
    try:
        loader = unittest.TestLoader()
        if args.pattern:
            loader.testNamePatterns = [f"*{args.pattern}*"]
        suite = loader.loadTestsFromModule(sys.modules[__name__])
        result = unittest.TextTestRunner(verbosity=2).run(suite)
    finally:
        ENV.stop()
    failed = len(result.failures) + len(result.errors)
    print(f"e2e: {result.testsRun - failed} passed, {failed} failed")
    return 0 if failed == 0 and result.testsRun > 0 else 1


if __name__ == "__main__":
    sys.exit(main())
