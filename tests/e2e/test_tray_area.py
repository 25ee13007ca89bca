"""End-to-end case of the tray icon after the shell restarts: the notification area loses the
hidden program's icon, and the shell's TaskbarCreated message brings it back, so that a click
on it shows the window again."""
import subprocess
import time

from context import ENV_REF as E
from context import ProgramCase

TRAY_ICON = ("12", "32")  # the first icon of Wine's tray window at the screen's top left


class TrayAreaTests(ProgramCase):
    def shell(self, action):
        out = subprocess.run(["wine", E.env.helper("tray_area", "shell32"), action], env=E.env.env,
                             capture_output=True, text=True, timeout=60)
        self.assertEqual(out.returncode, 0, f"tray_area {action}: {out.stdout}{out.stderr}")

    def click_tray_icon(self):
        """The window's state after a click where the program's icon stands."""
        E.env.xdotool("mousemove", *TRAY_ICON)
        E.env.xdotool("click", "1")
        time.sleep(2.5)
        return E.env.window_geometry().get("state")

    def test_the_icon_comes_back_when_the_shell_makes_its_area_again(self):
        E.env.set_number("Hidden", 1)
        E.env.set_number("WindowPosX", 100)
        E.env.set_number("WindowPosY", 100)
        p = self.start()
        try:
            time.sleep(1)
            self.shell("lose")
            time.sleep(1)
            self.assertNotEqual(self.click_tray_icon(), "IsViewable", "a click where no icon stands showed the window")
            self.shell("made")
            time.sleep(1)
            self.assertEqual(self.click_tray_icon(), "IsViewable", "the icon did not come back")
        finally:
            self.assertTrue(E.env.close(p))
