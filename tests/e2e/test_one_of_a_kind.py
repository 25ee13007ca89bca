"""End-to-end cases of one copy and one dialog of a kind: two starts at once give one running
copy; a second settings command, or the skin chooser asked for while the settings dialog is
open, brings the open dialog forward instead of opening another over it; a second copy's
argument with escaped quotes reaches the first as the plain path."""
import os
import shutil
import subprocess
import time
import unittest

import commands
from context import ENV_REF as E
from context import ProgramCase, wait_for
from wineenv import centre, control_rect, pixel

FACE_PICTURE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "assets",
                            "face101.bmp")  # the built-in skin's
SETTINGS = "Настройки"
CHOOSER = "Выберите шкуру..."
SHOW_DAY = 123  # the check box's number on the messages page


def shown_windows(title):
    """The shown X windows named exactly title (xdotool's own match misses Cyrillic names)."""
    listed = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "."], env=E.env.env,
                            capture_output=True, text=True)
    found = []
    for window in listed.stdout.split():
        name = subprocess.run(["xdotool", "getwindowname", window], env=E.env.env, capture_output=True,
                              text=True).stdout.strip()
        if name == title:
            found.append(window)
    return found


def most_shown(title, seconds):
    """The most windows named title seen at once within seconds: a second one, were it to
    open, shows within a few seconds even on a busy machine."""
    most = 0
    deadline = time.time() + seconds
    while time.time() < deadline:
        most = max(most, len(shown_windows(title)))
        time.sleep(0.3)
    return most


def main_window_state():
    out = subprocess.run(["wine", E.env.helper("main_window"), "enabled"], env=E.env.env, capture_output=True,
                         text=True, timeout=60)
    return out.stdout.strip()



@unittest.skipUnless(commands.available(), "needs the Windows cross compiler for the command helper")
class OneOfAKindTests(ProgramCase):
    def setUp(self):
        super().setUp()
        # Clear of Wine's tray window at the screen's top left.
        E.env.set_number("WindowPosX", 100)
        E.env.set_number("WindowPosY", 100)

    def test_two_starts_at_once_give_one_running_copy(self):
        started = [E.env.launch(), E.env.launch()]
        try:
            self.assertTrue(E.env.wait_running(), "no copy answered query code 0")
            # The second copy hands over its (empty) command line and ends; the first runs on.
            deadline = time.time() + 30
            while time.time() < deadline and all(p.poll() is None for p in started):
                time.sleep(0.3)
            self.assertEqual([p.poll() is None for p in started].count(True), 1, "one of two starts runs on")
            self.assertTrue(E.env.wait_running(), "the running copy answers")
            self.assertEqual(len(shown_windows("Afx Q!v")), 1)
        finally:
            for p in started:
                if p.poll() is None:
                    E.env.close(p)

    def test_a_second_settings_command_brings_the_open_dialog_forward(self):
        p = self.start()
        try:
            self.assertTrue(commands.post_command(1007), "the main window was not found")
            dialog = E.env.find_window(SETTINGS)
            self.assertIsNotNone(dialog, "the settings dialog did not open")
            # As the tray icon's menu or the Menu button would ask again.
            self.assertTrue(commands.post_command(1007))
            self.assertEqual(most_shown(SETTINGS, 5), 1, "a second settings dialog opened")
            E.env.screenshot(os.path.join(E.artifacts, "one-settings-dialog.png"))
            box = centre(control_rect(E.env.dialog_state(SETTINGS), SHOW_DAY))
            E.env.xdotool("mousemove", "--window", dialog["id"], str(box[0]), str(box[1]))
            time.sleep(0.2)
            E.env.xdotool("click", "1")
            time.sleep(0.3)
            E.env.xdotool("key", "Return")
            self.assertIsNone(E.env.find_window(SETTINGS, seconds=8, gone=True), "OK did not close the dialog")
            self.assertEqual(main_window_state(), "enabled")
        finally:
            self.assertTrue(E.env.close(p))
        self.assertEqual(E.env.number(E.env.settings(), "ShowDay"), 1)

    def test_the_chooser_asked_for_under_the_settings_dialog_keeps_the_main_window_disabled(self):
        p = self.start()
        try:
            self.assertTrue(commands.post_command(1007))
            self.assertIsNotNone(E.env.find_window(SETTINGS), "the settings dialog did not open")
            self.assertEqual(main_window_state(), "disabled")
            self.assertTrue(commands.post_command(10009))  # the skin menu's "Выбрать..."
            chooser = E.env.find_window(CHOOSER, seconds=5)
            E.env.screenshot(os.path.join(E.artifacts, "settings-then-chooser.png"))
            if chooser:
                E.env.xdotool("key", "Escape")
                E.env.find_window(CHOOSER, seconds=8, gone=True)
            self.assertEqual(main_window_state(), "disabled", "the main window takes input under the dialog")
            self.assertIsNone(chooser, "a chooser opened over the settings dialog")
            self.assertEqual(len(shown_windows(SETTINGS)), 1)
        finally:
            self.assertTrue(E.env.close(p))

    def test_a_second_copy_hands_over_a_path_with_escaped_quotes(self):
        source = os.path.join(E.env.build_dir, "skins", "Daylight.qvs")
        target = E.env.host_path("skins/Daylight.qvs")
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copyfile(source, target)
        skin = E.env.win_path("skins/Daylight.qvs")
        p = self.start()
        try:
            # The quotes are part of the argument: the command line carries them as \".
            E.env.launch(f'"{skin}"').wait(timeout=30)
            self.assertTrue(wait_for(lambda: (E.env.window_geometry() or {}).get("width") == 400), "Daylight's width")
            # A path that names no skin the same way: the built-in skin, drawn at once.
            E.env.launch(f'"{E.env.win_path("skins/missing.qvs")}"').wait(timeout=30)

            def builtin_face_shown():
                g = E.env.window_geometry()
                if not g or g["width"] != 400:
                    return False
                shot = E.env.screenshot(os.path.join(E.artifacts, "handed-over-missing-skin.png"))
                return all(pixel(shot, g["x"] + x, g["y"] + y) == pixel(FACE_PICTURE, x, y)
                           for x, y in ((200, 45), (5, 150), (390, 270)))
            self.assertTrue(wait_for(builtin_face_shown, seconds=15), "the built-in face drawn")
        finally:
            self.assertTrue(E.env.close(p))
        values = E.env.settings()
        self.assertEqual(values["Skin"][1], E.env.win_path("skins/missing.qvs"))
        self.assertEqual(E.env.number(values, "IsDefault"), 1)
