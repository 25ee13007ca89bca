"""End-to-end case of the help: F1 and the help command hand quilvesp.html beside the program to
the shell's "open", here a recording handler for .html pages registered in the test prefix."""
import os
import shutil
import time
import unittest

import commands
from context import ENV_REF as E
from context import ProgramCase

FOLDER = "qv help"  # a space: the shell gets the path quoted
RECORD = "qv-record"


@unittest.skipUnless(commands.available(), "needs the Windows cross compiler for the command helper")
class HelpTests(ProgramCase):
    def setUp(self):
        super().setUp()
        self.log = E.env.host_path(f"{RECORD}/opened.txt")
        if os.path.exists(self.log):
            os.remove(self.log)
        log = E.env.win_path(f"{RECORD}/opened.txt")
        handler = E.env.write_file(f"{RECORD}/record.bat", f"@echo %~1>>{log}\r\n".encode("ascii"))
        E.env.reg("add", r"HKCR\.html", "/ve", "/d", "QvRecordedPage", "/f")
        E.env.reg("add", r"HKCR\QvRecordedPage\shell\open\command", "/ve", "/d", f'"{handler}" "%1"', "/f")

    def tearDown(self):
        E.env.reg("delete", r"HKCR\QvRecordedPage", "/f", check=False)
        E.env.reg("add", r"HKCR\.html", "/ve", "/d", "htmlfile", "/f", check=False)

    def opened(self, count, seconds=20):
        deadline = time.time() + seconds
        lines = []
        while time.time() < deadline:
            if os.path.exists(self.log):
                with open(self.log, "rb") as f:
                    lines = f.read().decode("cp1251").split("\r\n")[:-1]
                if len(lines) >= count:
                    break
            time.sleep(0.3)
        return [line.strip() for line in lines]

    def test_f1_and_the_help_command_open_the_page_beside_the_program(self):
        for name in ("quilvesp.exe", "quilvesp.html"):
            target = E.env.host_path(f"{FOLDER}/{name}")
            os.makedirs(os.path.dirname(target), exist_ok=True)
            shutil.copyfile(os.path.join(E.env.build_dir, "app", name), target)
        page = E.env.win_path(f"{FOLDER}/quilvesp.html")
        E.env.set_number("WindowPosX", 100)
        E.env.set_number("WindowPosY", 100)
        p = self.start(exe=E.env.host_path(f"{FOLDER}/quilvesp.exe"))
        try:
            g = E.env.window_geometry()
            E.env.xdotool("mousemove", str(g["x"] + 200), str(g["y"] + 20))
            E.env.xdotool("key", "F1")
            self.assertEqual(self.opened(1), [page], "F1")
            self.assertTrue(commands.post_command(1004))
            self.assertEqual(self.opened(2), [page, page], "command 1004")
        finally:
            self.assertTrue(E.env.close(p))
