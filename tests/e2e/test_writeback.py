"""End-to-end cases of the done-mark write-back at exit: files held open by another program,
hidden, read-only and missing files in one list."""
import datetime
import os
import subprocess

from context import ENV_REF as E
from context import ProgramCase


def cp1251_lines(*lines):
    return ("\r\n".join(lines) + "\r\n").encode("cp1251")


# The built-in skin's check images: the first line of the dates pane and of the events pane, in
# window coordinates, and the distance between lines.
DATES_FIRST_CHECK = (20, 68)
EVENTS_FIRST_CHECK = (20, 180)
LINE_HEIGHT = 12


def dated_file(name):
    """The lines of a file with one line for today, and the same with that line commented out."""
    today = datetime.date.today()
    before = cp1251_lines("; мои даты", f"{today.day}.{today.month} {name}", "1.1 Новый год")
    after = cp1251_lines("; мои даты", f";{today.day}.{today.month} {name}", "1.1 Новый год")
    return before, after


class Holder:
    """qvhelper holding a file open for reading, with the share mode given, until stopped."""

    def __init__(self, relative, share):
        self.stop_file = E.env.host_path(relative + ".stop")
        self.process = subprocess.Popen(
            ["wine", E.env.helper, "hold", share, E.env.win_path(relative), E.env.win_path(relative + ".stop")],
            env=E.env.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        E.env.processes.append(self.process)
        self.line = self.process.stdout.readline().decode().strip()

    def release(self):
        open(self.stop_file, "wb").close()
        self.process.wait(timeout=30)
        os.remove(self.stop_file)


class WriteBackTests(ProgramCase):
    def click_checks(self, first, count):
        g = E.env.window_geometry()
        for k in range(count):
            E.env.xdotool("mousemove", str(g["x"] + first[0]), str(g["y"] + first[1] + k * LINE_HEIGHT))
            E.env.xdotool("click", "1")

    def pane_marks(self, code):
        """The marks of the pane's today lines."""
        lines = E.env.query("--utf8", str(code)).stdout.decode("utf-8").splitlines()
        return [line[:1] for line in lines if line[:1] in "+-"]

    def read(self, relative):
        with open(E.env.host_path(relative), "rb") as f:
            return f.read()

    def test_marks_reach_held_and_hidden_files_and_skip_the_ones_that_cannot_be_written(self):
        names = ["plain-1", "held-rw", "held-rwd", "hidden", "read-only"]
        expected = {}
        for k, name in enumerate(names):
            before, after = dated_file(name)
            E.env.set_string(f"DatesFile{k + 1:03d}", E.env.write_file(f"marks/{name}.txt", before))
            expected[name] = (before, after)
        E.env.set_string("DatesFile006", E.env.win_path("marks/missing.txt"))
        before, after = dated_file("plain-2")
        E.env.set_string("EventsFile001", E.env.write_file("marks/plain-2.txt", before))
        expected["plain-2"] = (before, after)
        E.env.set_attributes("marks/hidden.txt", "+h")
        E.env.set_attributes("marks/read-only.txt", "+r")
        E.env.set_number("WindowPosX", 100)
        E.env.set_number("WindowPosY", 100)

        held_inode = os.stat(E.env.host_path("marks/held-rw.txt")).st_ino
        holders = []
        p = self.start()
        try:
            holders = [Holder("marks/held-rw.txt", "rw"), Holder("marks/held-rwd.txt", "rwd")]
            self.assertEqual([h.line for h in holders], ["held", "held"])
            self.click_checks(DATES_FIRST_CHECK, len(names))
            self.click_checks(EVENTS_FIRST_CHECK, 1)
            self.assertEqual(self.pane_marks(2), ["-"] * len(names))
            self.assertEqual(self.pane_marks(3), ["-"])
        finally:
            self.assertTrue(E.env.close(p))
            for h in holders:
                h.release()

        for name in ("plain-1", "held-rw", "held-rwd", "hidden", "plain-2"):
            self.assertEqual(self.read(f"marks/{name}.txt"), expected[name][1], name)
        # The file held without shared deletion cannot be replaced: it was written in place.
        self.assertEqual(os.stat(E.env.host_path("marks/held-rw.txt")).st_ino, held_inode)
        self.assertEqual(self.read("marks/read-only.txt"), expected["read-only"][0])
        self.assertFalse(os.path.exists(E.env.host_path("marks/missing.txt")), "a missing file is not made")
        self.assertIn("H", E.env.attributes("marks/hidden.txt"), "the hidden attribute is kept")
        self.assertIn("R", E.env.attributes("marks/read-only.txt"))
        left = sorted(os.listdir(E.env.host_path("marks")))
        self.assertEqual(left, sorted(f"{name}.txt" for name in expected), "no temporary file is left")
