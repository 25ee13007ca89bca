"""End-to-end cases of qvtool.exe: the Windows build into a pipe, as scripts and redirections
use it, gives the same results as the native build; a pane of 50,000 lines is answered whole."""
import datetime
import os
import re
import subprocess

from context import ENV_REF as E
from context import ProgramCase

EXAMPLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "examples")


class QvtoolTests(ProgramCase):
    def tool(self, *args):
        return subprocess.run(["wine", E.env.tool, *args], env=E.env.env, capture_output=True, timeout=120)

    def test_into_a_pipe_the_text_is_windows_1251_and_utf8_on_request(self):
        dates = "Z:" + os.path.abspath(os.path.join(EXAMPLES, "dates.txt")).replace("/", "\\")
        raw = self.tool("list", "--date", "2001-11-10", dates)
        utf8 = self.tool("list", "--utf8", "--date", "2001-11-10", dates)
        self.assertEqual((raw.returncode, utf8.returncode), (0, 0))
        self.assertIn("Сегодня".encode("cp1251"), raw.stdout)
        self.assertEqual(raw.stdout.decode("cp1251"), utf8.stdout.decode("utf-8"))
        version = self.tool("--version")
        self.assertEqual(version.returncode, 0)
        self.assertRegex(version.stdout.decode(), r"^qvtool 3\.\d+\.\d+\.\d+ ")
        self.assertEqual(self.tool("list", "--help").returncode, 0)

    def test_every_line_into_a_pipe_ends_with_cr_lf(self):
        dates = "Z:" + os.path.abspath(os.path.join(EXAMPLES, "dates.txt")).replace("/", "\\")
        runs = (self.tool("list", "--date", "2001-11-10", dates).stdout, self.tool("--help").stdout,
                self.tool("help", "ics").stdout, self.tool("list", "-d").stderr, self.tool("nope").stderr,
                self.tool("list", dates, "Z:\\nonexistent\\a.txt").stderr)
        for text in runs:
            self.assertTrue(text.endswith(b"\r\n"), text)
            self.assertEqual(text.count(b"\n"), text.count(b"\r\n"), text)
            self.assertNotIn(b"\r\r", text)

    def test_the_calendar_export_is_the_same_as_the_native_one(self):
        native = os.path.join(os.path.dirname(E.env.build_dir), "native", "tools", "qvtool")
        if not os.path.exists(native):
            self.skipTest("no native qvtool beside the Windows build")
        host = os.path.abspath(os.path.join(EXAMPLES, "dates.txt"))
        windows = "Z:" + host.replace("/", "\\")
        exported = self.tool("ics", "--from", "2026-12-01", "--days", "60", windows)
        self.assertEqual(exported.returncode, 0, exported.stderr)
        expected = subprocess.run([native, "ics", "--from", "2026-12-01", "--days", "60", host], capture_output=True)
        stamp = re.compile(rb"DTSTAMP:\d{8}T\d{6}Z")
        self.assertEqual(stamp.sub(b"", exported.stdout), stamp.sub(b"", expected.stdout))
        self.assertIn(b"BEGIN:VEVENT", exported.stdout)

    def test_a_pane_of_fifty_thousand_lines_is_answered_with_a_clear_cut(self):
        today = datetime.date.today()
        # Some 75 bytes a pane line: 3.75 MB of pane text, more than a reply can carry.
        filler = "длинная запись, чтобы строка панели была подлиннее"
        lines = [f"{today.day}.{today.month} {k:05d} {filler}" for k in range(50000)]
        E.env.set_string("DatesFile001", E.env.write_file(
            "data/many.txt", ("\r\n".join(lines) + "\r\n").encode("cp1251")))
        p = self.start()
        try:
            answer = E.env.query("2", timeout=120)
            events = E.env.query("3", timeout=120)  # and the program answers on
        finally:
            self.assertTrue(E.env.close(p, seconds=60))
        self.assertEqual((answer.returncode, events.returncode), (0, 0), answer.stderr)
        self.assertRegex(answer.stderr.decode(), r"the pane text is cut after \d+ of its \d+ bytes")
        text = answer.stdout.decode("cp1251").splitlines()
        entries = [line for line in text if filler in line]
        self.assertGreater(len(entries), 25000)
        self.assertIn("00000", entries[0])
        self.assertTrue(text[-1].endswith(filler), "the text ends with a whole line")
