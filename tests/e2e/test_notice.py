"""End-to-end cases of today's notification: with today's entries the program shows one balloon
from its tray icon (Wine draws it below its tray window, at the screen's top left), also when
it starts in the tray, and not again when it starts a second time that day; without them no
balloon comes. Wine's tray tells the program of no click
on a balloon, so the click is left to the native tests."""
import datetime
import os
import time

from context import ENV_REF as E
from context import ProgramCase
from test_window import BLACK, cp1251_lines
from wineenv import pixel

BALLOON = (0, 46, 150, 64)  # where Wine's balloon stands, clear of the tray window above it


def balloon_pixels(shot):
    x, y, w, h = BALLOON
    return sum(1 for j in range(y, y + h, 4) for i in range(x, x + w, 4) if pixel(shot, i, j) != BLACK)


class NoticeTests(ProgramCase):
    def seed(self, *lines):
        dates = E.env.write_file("data/notice-dates.txt", cp1251_lines(*lines))
        E.env.set_string("DatesFile001", dates)
        E.env.set_number("WindowPosX", 300)
        E.env.set_number("WindowPosY", 300)

    def wait_for_balloon(self, name, seconds=20):
        deadline = time.time() + seconds
        while True:
            shot = E.env.screenshot(os.path.join(E.artifacts, name))
            if balloon_pixels(shot) > 20 or time.time() > deadline:
                return shot
            time.sleep(0.5)

    def test_todays_entries_show_a_balloon_also_from_the_tray(self):
        today = datetime.date.today()
        self.seed(f"{today.day}.{today.month} Первый праздник", f"{today.day}.{today.month} Второй праздник")
        E.env.set_number("Hidden", 1)
        p = self.start()
        try:
            shot = self.wait_for_balloon("notice-balloon.png")
            self.assertGreater(balloon_pixels(shot), 20, "no balloon below the tray")
            self.assertNotEqual(E.env.window_geometry().get("state"), "IsViewable")
        finally:
            self.assertTrue(E.env.close(p))
        # What it announced is stored, and a second start the same day announces it no more.
        announced = E.env.settings()["NoticeAnnounced"][1]
        self.assertRegex(announced, "^" + today.strftime("%Y%m%d") + ":[0-9a-f]+,[0-9a-f]+$")
        p = self.start()
        try:
            time.sleep(3)
            shot = E.env.screenshot(os.path.join(E.artifacts, "notice-restart.png"))
            self.assertEqual(balloon_pixels(shot), 0, "the same lines announced again after a restart")
        finally:
            self.assertTrue(E.env.close(p))

    def test_no_balloon_without_todays_entries(self):
        tomorrow = datetime.date.today() + datetime.timedelta(days=1)
        self.seed(f"{tomorrow.day}.{tomorrow.month} Завтрашний праздник")
        p = self.start()
        try:
            time.sleep(3)
            shot = E.env.screenshot(os.path.join(E.artifacts, "notice-none.png"))
            self.assertEqual(balloon_pixels(shot), 0)
        finally:
            self.assertTrue(E.env.close(p))
