"""End-to-end cases of the done-mark write-back at exit: files held open by another program,
hidden, read-only and missing files in one list."""
import datetime
import os
import random
import subprocess
import time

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
    """The hold_file helper holding a file open for reading, with the share mode given, until
    stopped."""

    def __init__(self, relative, share):
        self.stop_file = E.env.host_path(relative + ".stop")
        self.process = subprocess.Popen(
            ["wine", E.env.helper("hold_file"), share, E.env.win_path(relative), E.env.win_path(relative + ".stop")],
            env=E.env.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        E.env.processes.append(self.process)
        self.line = self.process.stdout.readline().decode().strip()

    def release(self):
        open(self.stop_file, "wb").close()
        self.process.wait(timeout=30)
        os.remove(self.stop_file)


class PaneChecks(ProgramCase):
    """What the write-back cases share: switching marks off by their check images, reading files."""

    def wait_shown(self):
        """Clicks reach the window only once it is mapped and drawn."""
        deadline = time.time() + 20
        while E.env.window_geometry().get("state") != "IsViewable" and time.time() < deadline:
            time.sleep(0.2)
        time.sleep(0.5)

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


class WriteBackTests(PaneChecks):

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
            self.wait_shown()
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


# The built-in skin's down arrows of the two panes, in window coordinates.
DATES_DOWN_ARROW = (370, 141)
EVENTS_DOWN_ARROW = (370, 254)
VISIBLE_LINES = 7


class KilledWriteBackTests(PaneChecks):
    """The program terminated at random moments of its exit, while it writes the done marks of
    20 files: each file is whole, with its old content or its new one. QV_E2E_KILLS sets the
    number of kills (a few by default; 50 for the long form)."""

    FILES_PER_PANE = 10

    def switch_off_pane(self, first_check, down_arrow):
        self.click_checks(first_check, VISIBLE_LINES)
        g = E.env.window_geometry()
        for _ in range(self.FILES_PER_PANE - VISIBLE_LINES):
            E.env.xdotool("mousemove", str(g["x"] + down_arrow[0]), str(g["y"] + down_arrow[1]))
            E.env.xdotool("click", "1")
        hidden = self.FILES_PER_PANE - VISIBLE_LINES
        self.click_checks((first_check[0], first_check[1] + (VISIBLE_LINES - hidden) * LINE_HEIGHT), hidden)

    def test_every_file_is_old_or_new_after_a_kill_at_exit(self):
        kills = int(os.environ.get("QV_E2E_KILLS", "3"))
        seed = int(os.environ.get("QV_E2E_SEED", str(int(time.time()))))
        rng = random.Random(seed)
        # Long files make the write-back last long enough to be cut into.
        filler = "".join(f";{'-' * 70} {k}\r\n" for k in range(4000))
        today = datetime.date.today()
        contents = {}
        values = {"WindowPosX": ("binary", (100).to_bytes(4, "little")),
                  "WindowPosY": ("binary", (100).to_bytes(4, "little"))}
        for k in range(2 * self.FILES_PER_PANE):
            relative = f"killed/file-{k:02d}.txt"
            line = f"{today.day}.{today.month} Запись {k:02d}"
            before = (f"; файл {k}\r\n{line}\r\n" + filler).encode("cp1251")
            after = (f"; файл {k}\r\n;{line}\r\n" + filler).encode("cp1251")
            contents[relative] = (before, after)
            pane, number = ("DatesFile", k + 1) if k < self.FILES_PER_PANE else ("EventsFile", k + 1 - self.FILES_PER_PANE)
            values[f"{pane}{number:03d}"] = ("sz", E.env.win_path(relative))
        E.env.import_values(values)

        outcomes = []
        for run in range(kills + 1):
            # A click now and then goes astray under Xvfb: the run then starts again.
            for attempt in range(3):
                for relative, (before, _) in contents.items():
                    E.env.write_file(relative, before)
                p = self.start()
                self.wait_shown()
                self.switch_off_pane(DATES_FIRST_CHECK, DATES_DOWN_ARROW)
                self.switch_off_pane(EVENTS_FIRST_CHECK, EVENTS_DOWN_ARROW)
                marks = self.pane_marks(2) + self.pane_marks(3)
                if marks == ["-"] * 2 * self.FILES_PER_PANE:
                    break
                print(f"\nrun {run}: marks {''.join(marks)}, started again")
                self.assertTrue(E.env.close(p))
            self.assertEqual(marks, ["-"] * 2 * self.FILES_PER_PANE, "the marks could not be switched off")
            # The first run ends by itself and gives the length of an exit; the others are cut
            # within its last 120 ms, where the files are written.
            delay = 60000 if run == 0 else rng.randint(max(0, exit_ms - 120), exit_ms)
            out = subprocess.run(["wine", E.env.helper("close_and_kill", "user32"), str(delay)], env=E.env.env,
                                 capture_output=True, timeout=120)
            p.wait(timeout=60)
            how, waited = out.stdout.decode().split()
            if run == 0:
                self.assertEqual(how, "ended")
                exit_ms = int(waited)
            where = f"seed {seed}, run {run}, {how} after {delay} ms"
            new, cut = 0, []
            for relative, (before, after) in contents.items():
                if not os.path.exists(E.env.host_path(relative)):
                    # Stopped between the two renames of a replace: the old content is whole
                    # under the backup name, and the next read puts it back.
                    self.assertEqual(self.read(relative + ".qvold"), before, f"{where}: {relative}")
                    cut.append(relative)
                    continue
                now = self.read(relative)
                self.assertIn(now, (before, after), f"{where}: {relative}")
                new += now == after
            if run == 0:
                self.assertEqual(new, len(contents))
            if cut:
                self.assertTrue(E.env.close(self.start()))
                for relative in cut:
                    self.assertEqual(self.read(relative), contents[relative][0], f"{where}: {relative} put back")
            outcomes.append((delay, how, new, len(cut)))
            for name in os.listdir(E.env.host_path("killed")):
                self.assertRegex(name, r"^file-\d\d\.txt(\.qvnew|\.qvold)?$", where)
        cut_in = sum(1 for d, h, n, c in outcomes[1:] if c or 0 < n < len(contents))
        print(f"\nkills at exit (seed {seed}, exit {exit_ms} ms, {cut_in} of {kills} inside the write-back): " +
              ", ".join(f"{d} ms {h} {n} new {c} put back" for d, h, n, c in outcomes[1:]))
