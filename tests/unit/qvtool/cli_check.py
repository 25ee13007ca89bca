#!/usr/bin/env python3
"""qvtool as a console user meets it: help on stdout with exit 0 for every way of asking, the
version, unknown commands and options with exit 2, and the output encoding that follows the
locale unless --utf8 or --cp1251 decides; options anywhere, the usage against the README's
synopsis, failed writes, unreadable files and control characters into a terminal.
usage: cli_check.py QVTOOL EXAMPLES_DIR"""
import os
import pty
import re
import subprocess
import sys
import tempfile
import time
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

    def test_options_may_follow_the_files_and_two_dashes_end_them(self):
        dates = os.path.join(EXAMPLES, "dates.txt")
        before = run(["list", "--date", "2001-11-10", "--short", dates])
        after = run(["list", dates, "--date", "2001-11-10", "--short"])
        self.assertEqual((after.returncode, after.stderr), (0, b""))
        self.assertEqual(after.stdout, before.stdout)
        ics = run(["ics", dates, "--from", "2026-01-01", "--days", "10"])
        self.assertEqual(ics.returncode, 0)
        starts = re.findall(rb"DTSTART;VALUE=DATE:(\d{8})", ics.stdout)
        self.assertTrue(starts and all(b"20260101" <= d <= b"20260110" for d in starts), starts)
        # After "--" an option's name is a file's.
        p = run(["list", "--date", "2001-11-10", "--", "--short"])
        self.assertIn(b"'--short' cannot be opened", p.stderr)
        # An unknown option is a mistake, never a file name.
        for args in (["list", dates, "-d"], ["ics", "-d", dates], ["list", dates, "--days", "3"]):
            with self.subTest(args=args):
                p = run(args)
                self.assertEqual((p.returncode, p.stdout), (2, b""))
                self.assertNotIn(b"cannot be opened", p.stderr)

    def test_the_usage_agrees_with_the_readmes_synopsis(self):
        with open(os.path.join(EXAMPLES, "..", "README.md"), encoding="utf-8") as f:
            readme = f.read()
        block = re.search(r"^## qvtool\n\n```sh\n(.*?)```", readme, re.S | re.M).group(1)
        synopsis = [re.sub(r"\s+#.*$", "", line) for line in block.splitlines()]
        usage = run(["--help"]).stdout.decode().split("\n")
        commands = [line[2:] for line in usage[1:usage.index("options of every command, anywhere on the line:")]]
        self.assertEqual(synopsis, commands)
        for name in ("list", "ics", "skin", "query", "settings"):
            with self.subTest(command=name):
                own = run(["help", name]).stdout.decode().split("\n")
                own_synopsis = [line[2:] for line in own[1:] if line.startswith("  qvtool ") or
                                line.startswith("   " + " " * len("qvtool "))]
                self.assertIn("\n".join(own_synopsis), "\n".join(synopsis))

    def test_a_full_device_is_a_failure(self):
        for args in (["--help"], ["--version"], ["help", "ics"], ["list", "--help"],
                     ["list", "--date", "2001-11-10", os.path.join(EXAMPLES, "dates.txt")],
                     ["ics", os.path.join(EXAMPLES, "dates.txt")]):
            with self.subTest(args=args):
                with open("/dev/full", "wb") as full:
                    p = subprocess.run([QVTOOL, *args], stdout=full, stderr=subprocess.PIPE)
                self.assertEqual(p.returncode, 1)
                self.assertIn(b"cannot write the output", p.stderr)

    def test_a_missing_language_file_is_named_once_as_such(self):
        p = run(["list", "--date", "2001-11-10", "--lang", "/nonexistent/english.lng",
                 os.path.join(EXAMPLES, "dates.txt")])
        self.assertEqual(p.returncode, 0)
        self.assertEqual(p.stderr, b"qvtool list: warning: the language file '/nonexistent/english.lng' cannot be "
                                   b"opened; built-in texts are shown\n")

    def test_exit_1_only_when_no_named_file_could_be_read(self):
        dates = os.path.join(EXAMPLES, "dates.txt")
        for command in (["list"], ["ics"]):
            with self.subTest(command=command):
                self.assertEqual(run([*command, "/nonexistent/a.txt", EXAMPLES]).returncode, 1)
                mixed = run([*command, "/nonexistent/a.txt", dates])
                self.assertEqual(mixed.returncode, 0)
                self.assertIn(b"/nonexistent/a.txt", mixed.stderr)

    def test_every_echoed_argument_follows_one_rule(self):
        # Under a locale that is not UTF-8 the messages are Windows-1251, echoed arguments too.
        cases = ((["фрукт"], "unknown command 'фрукт'"), (["list", "-ё"], "unknown option '-ё'"),
                 (["list", "--date", "ё", "x"], "'ё' is not a date"), (["list", "/nonexistent/ё.txt"], "ё.txt"),
                 (["help", "фрукт"], "unknown command 'фрукт'"))
        for args, message in cases:
            with self.subTest(args=args):
                self.assertIn(message.encode("cp1251"), run(args, "C").stderr)
                self.assertIn(message.encode("utf-8"), run(args, "C.UTF-8").stderr)

    def test_control_characters_show_as_blanks_in_a_terminal_and_stay_in_a_pipe(self):
        with tempfile.NamedTemporaryFile("wb", suffix=".txt", delete=False) as f:
            f.write(b"10.11 a\x1b[31mred\x07\r\n")
        try:
            args = ["list", "--utf8", "--date", "2001-11-10", f.name]
            self.assertIn(b"a\x1b[31mred\x07\n", run(args).stdout)
            master, slave = pty.openpty()
            p = subprocess.run([QVTOOL, *args], stdout=slave, stderr=subprocess.PIPE)
            os.close(slave)
            shown = os.read(master, 4096)
            os.close(master)
            self.assertEqual(p.returncode, 0)
            self.assertIn(b"a [31mred ", shown)
            self.assertNotIn(b"\x1b", shown)
        finally:
            os.unlink(f.name)

    def test_a_long_export_shows_its_progress_on_a_terminal_only(self):
        with tempfile.NamedTemporaryFile("wb", suffix=".txt", delete=False) as f:
            lines = [f"{i % 28 + 1}.{i % 12 + 1}.{1950 + i % 50} Юбилей {i}" if i % 2 else f"{i % 28 + 1} Зарплата {i}"
                     for i in range(24000)]
            f.write(("\r\n".join(lines) + "\r\n").encode("cp1251"))
        try:
            args = [QVTOOL, "ics", "--from", "2001-01-01", "--days", "1000", f.name]
            master, slave = pty.openpty()
            start = time.monotonic()
            p = subprocess.run(args, stdout=subprocess.DEVNULL, stderr=slave)
            elapsed = time.monotonic() - start
            os.close(slave)
            shown = b""
            while True:
                try:
                    piece = os.read(master, 65536)
                except OSError:
                    break
                if not piece:
                    break
                shown += piece
            os.close(master)
            self.assertEqual(p.returncode, 0)
            if elapsed > 2:  # it takes several seconds here; the line comes after the first
                self.assertRegex(shown, rb"\rqvtool ics: \d+ of 1000 days composed \(\d+%\)")
                self.assertTrue(shown.endswith(b"\r" + b" " * 60 + b"\r"), shown[-80:])
            piped = subprocess.run(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
            self.assertEqual(piped.stderr, b"")
        finally:
            os.unlink(f.name)


if __name__ == "__main__":
    QVTOOL, EXAMPLES = sys.argv.pop(1), sys.argv.pop(1)
    unittest.main()
