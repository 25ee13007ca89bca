#!/usr/bin/env python3
"""qvtool as a console user meets it: help on stdout with exit 0 for every way of asking, the
version, unknown commands and options with exit 2, and the output encoding that follows the
locale unless --utf8 or --cp1251 decides.   usage: cli_check.py QVTOOL EXAMPLES_DIR"""
import os
import subprocess
import sys
import unittest

QVTOOL = EXAMPLES = None


def run(args, locale="C"):
    env = dict(os.environ, LC_ALL=locale)
    return subprocess.run([QVTOOL, *args], capture_output=True, env=env)


class CommandLine(unittest.TestCase):
    def test_every_way_of_asking_for_help_prints_the_usage(self):
        for args in (["--help"], ["-h"], ["help"], ["help", "ics"], ["list", "--help"], ["ics", "-h"],
                     ["skin", "--help", "x.qvs"]):
            with self.subTest(args=args):
                p = run(args)
                self.assertEqual(p.returncode, 0)
                self.assertIn(b"usage:", p.stdout)
                self.assertEqual(p.stderr, b"")
        self.assertIn(b"qvtool ics", run(["help", "ics"]).stdout)
        self.assertNotIn(b"qvtool skin", run(["help", "ics"]).stdout)

    def test_the_version_and_the_mistakes(self):
        p = run(["--version"])
        self.assertEqual(p.returncode, 0)
        self.assertRegex(p.stdout.decode(), r"^qvtool 3\.\d+\.\d+\.\d+ ")
        for args, message in ((["frobnicate"], b"unknown command 'frobnicate'"), (["help", "nope"], b"unknown command"),
                              (["list", "--frobnicate", "x"], b"unknown option '--frobnicate'"), ([], b"usage:")):
            with self.subTest(args=args):
                p = run(args)
                self.assertEqual(p.returncode, 2)
                self.assertIn(message, p.stderr)
                self.assertEqual(p.stdout, b"")

    def test_the_output_follows_the_locale_unless_a_flag_decides(self):
        dates = os.path.join(EXAMPLES, "dates.txt")
        listing = ["list", "--date", "2001-11-10", dates]
        utf8 = run(listing, "C.UTF-8").stdout
        raw = run(listing, "C").stdout
        self.assertIn("Сегодня".encode("utf-8"), utf8)
        self.assertIn("Сегодня".encode("cp1251"), raw)
        self.assertEqual(utf8.decode("utf-8"), raw.decode("cp1251"))
        rows = (("C.UTF-8", ["--cp1251"], raw), ("C", ["--utf8"], utf8), ("C.UTF-8", ["--utf8"], utf8),
                ("C", ["--cp1251"], raw))
        for locale, flag, expected in rows:
            with self.subTest(locale=locale, flag=flag):
                self.assertEqual(run(["list", *flag, "--date", "2001-11-10", dates], locale).stdout, expected)
        # Messages follow the same rule: a Cyrillic file name reads right in a UTF-8 terminal.
        p = run(["list", "--date", "2001-11-10", "/nonexistent/даты.txt"], "C.UTF-8")
        self.assertIn("даты.txt".encode("utf-8"), p.stderr)


if __name__ == "__main__":
    QVTOOL, EXAMPLES = sys.argv.pop(1), sys.argv.pop(1)
    unittest.main()
