"""End-to-end case of the help: F1, the help command and the about window's link hand
quilvesp.html beside the program to the shell's "open" — with a language file in use, the page's
English half as a file: URL with its anchor to the .html association's command — here a
recording handler for .html pages registered in the test prefix."""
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

    def start_beside_the_page(self, folder=FOLDER):
        for name in ("quilvesp.exe", "quilvesp.html"):
            target = E.env.host_path(f"{folder}/{name}")
            os.makedirs(os.path.dirname(target), exist_ok=True)
            shutil.copyfile(os.path.join(E.env.build_dir, "app", name), target)
        E.env.set_number("WindowPosX", 100)
        E.env.set_number("WindowPosY", 100)
        return self.start(exe=E.env.host_path(f"{folder}/quilvesp.exe"))

    def test_f1_the_help_command_and_the_about_link_open_the_page_beside_the_program(self):
        page = E.env.win_path(f"{FOLDER}/quilvesp.html")
        p = self.start_beside_the_page()
        try:
            g = E.env.window_geometry()
            E.env.xdotool("mousemove", str(g["x"] + 200), str(g["y"] + 20))
            E.env.xdotool("key", "F1")
            self.assertEqual(self.opened(1), [page], "F1")
            self.assertTrue(commands.post_command(1004))
            self.assertEqual(self.opened(2), [page, page], "command 1004")
            # The about button, then the link line below the credits of the about window.
            E.env.xdotool("mousemove", str(g["x"] + 340), str(g["y"] + 18))
            time.sleep(0.5)
            E.env.xdotool("click", "1")
            time.sleep(1)
            E.env.xdotool("mousemove", str(g["x"] + 100 + 94), str(g["y"] + 50 + 147))
            time.sleep(0.5)
            E.env.xdotool("click", "1")
            self.assertEqual(self.opened(3), [page, page, page], "the about window's link")
        finally:
            self.assertTrue(E.env.close(p))

    def test_the_help_start_opens_the_page_in_the_settings_language_and_ends(self):
        """quilvesp.exe /help, as the program group's help shortcut starts it, even while a copy
        runs (which must not take the argument for a skin)."""
        os.makedirs(E.env.host_path("qv-help"), exist_ok=True)
        for name in ("quilvesp.exe", "quilvesp.html"):
            shutil.copyfile(os.path.join(E.env.build_dir, "app", name), E.env.host_path(f"qv-help/{name}"))
        exe = E.env.host_path("qv-help/quilvesp.exe")
        self.assertEqual(E.env.launch("/help", exe=exe).wait(timeout=60), 0)
        self.assertEqual(self.opened(1), [E.env.win_path("qv-help/quilvesp.html")], "Russian: the page's top")
        E.env.use_language()
        running = self.start(exe=exe)
        try:
            self.assertEqual(E.env.launch("/help", exe=exe).wait(timeout=60), 0)
            self.assertEqual(self.opened(2)[1:], ["file:///C:/qv-help/quilvesp.html#en"], "English: its half")
        finally:
            self.assertTrue(E.env.close(running))
        self.assertEqual(E.env.settings()["Skin"][1], "", "the running copy took /help for a skin")

    def test_with_a_language_file_f1_opens_the_english_half(self):
        E.env.use_language()
        # A folder whose URL needs no percent sign: the recording batch file would read "%2" in
        # it as its own second argument.
        page = "file:///C:/qv-help/quilvesp.html#en"
        p = self.start_beside_the_page("qv-help")
        try:
            g = E.env.window_geometry()
            E.env.xdotool("mousemove", str(g["x"] + 200), str(g["y"] + 20))
            E.env.xdotool("key", "F1")
            self.assertEqual(self.opened(1), [page], "F1")
            self.assertTrue(commands.post_command(1004))
            self.assertEqual(self.opened(2), [page, page], "command 1004")
        finally:
            self.assertTrue(E.env.close(p))
