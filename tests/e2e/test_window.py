"""End-to-end cases of the main window: the built-in skin with real entries, a sample skin with
an outline, skin switching from a second copy, and the auto-exit countdown."""
import datetime
import io
import os
import shutil
import time
import zipfile

from context import ENV_REF as E
from context import ProgramCase
from wineenv import crop, pixel

BLACK = (0, 0, 0)  # the virtual screen's background, seen where the window is cut away
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SKIN_SOURCES = os.path.join(ROOT, "skins")
FACE_PICTURE = os.path.join(ROOT, "resources", "assets", "face101.bmp")  # the built-in skin's


def daylight_archive(edit_description=lambda d: d, edit_cursor=lambda d: d):
    """The Daylight sample skin as an archive, its description or cursor changed."""
    out = io.BytesIO()
    source = os.path.join(SKIN_SOURCES, "daylight")
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
        for name in sorted(os.listdir(source)):
            with open(os.path.join(source, name), "rb") as f:
                data = f.read()
            z.writestr(name, edit_description(data) if name.endswith(".qvd") else
                       edit_cursor(data) if name.endswith(".cur") else data)
    return out.getvalue()


def cp1251_lines(*lines):
    return ("\r\n".join(lines) + "\r\n").encode("cp1251")


class WindowTests(ProgramCase):
    def seed_files(self):
        today = datetime.date.today()
        tomorrow = today + datetime.timedelta(days=1)
        dates = E.env.write_file("data/dates.txt", cp1251_lines(
            ";ЦВЕТ:128,0,16",  # reads on every shipped skin's panes
            f"{today.day}.{today.month} Сегодняшний праздник",
            f"{tomorrow.day}.{tomorrow.month} <link=https://example.org/>Завтрашний</link> праздник"))
        events = E.env.write_file("data/events.txt", cp1251_lines(f"{today.day} Ежемесячная встреча"))
        runs = E.env.write_file("data/runs.txt", cp1251_lines("Первый афоризм", "Второй афоризм"))
        E.env.set_string("DatesFile001", dates)
        E.env.set_string("EventsFile001", events)
        E.env.set_string("RunsFile001", runs)
        # Clear of Wine's tray window at the screen's top left.
        E.env.set_number("WindowPosX", 100)
        E.env.set_number("WindowPosY", 100)

    def sample_skin(self, name, folder="skins"):
        source = os.path.join(E.env.build_dir, "skins", name)
        target = E.env.host_path(f"{folder}/{name}")
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copyfile(source, target)
        return E.env.win_path(f"{folder}/{name}")

    def test_builtin_skin_shows_todays_entries_and_links(self):
        self.seed_files()
        p = self.start()
        try:
            dates = E.env.query("--utf8", "2").stdout.decode("utf-8").splitlines()
            self.assertEqual(dates, ["+Сегодня Сегодняшний праздник", "Завтра Завтрашний праздник"])
            events = E.env.query("--utf8", "3").stdout.decode("utf-8").splitlines()
            self.assertEqual(events, ["+Сегодня Ежемесячная встреча"])
            links = E.env.query("5").stdout.decode().splitlines()
            start = len("+Сегодня Сегодняшний праздник\r\nЗавтра ")
            self.assertEqual(links, [f"{start} {start + len('Завтрашний')} https://example.org/"])
            time.sleep(2)
            shot = E.env.screenshot(os.path.join(E.artifacts, "builtin-skin.png"))
            g = E.env.window_geometry()
            self.assertEqual((g["x"], g["y"], g["width"], g["height"]), (100, 100, 400, 300))
            # A rectangular window: its corner pixels are the face, not the screen behind it.
            self.assertNotEqual(pixel(shot, g["x"] + 1, g["y"] + 1), BLACK)
            self.assertNotEqual(pixel(shot, g["x"] + 398, g["y"] + 298), BLACK)
        finally:
            self.assertTrue(E.env.close(p))

    def test_sample_skin_with_outline_cuts_the_window(self):
        self.seed_files()
        skin = self.sample_skin("Pebble.qvs")
        p = self.start(skin)
        try:
            time.sleep(2)
            shot = E.env.screenshot(os.path.join(E.artifacts, "pebble-skin.png"))
            g = E.env.window_geometry()
            self.assertEqual((g["x"], g["y"]), (100, 100), "a skin from the command line keeps the stored place")
            self.assertEqual(pixel(shot, g["x"] + 1, g["y"] + 1), BLACK, "the rounded corner is cut away")
            self.assertNotEqual(pixel(shot, g["x"] + 200, g["y"] + 150), BLACK)
        finally:
            self.assertTrue(E.env.close(p))
        values = E.env.settings()
        self.assertEqual(values["Skin"][1], skin)
        self.assertEqual(E.env.number(values, "IsDefault"), 0)

    def test_second_copy_with_quoted_skin_path_switches_and_centres(self):
        self.seed_files()
        skin = self.sample_skin("Daylight.qvs", folder="my skins")  # a space: the shell quotes it
        not_a_skin = E.env.write_file("my skins/none.qvs", b"not an archive")
        p = self.start()
        try:
            time.sleep(1)
            # The built-in skin's date field, drawn in its skin font.
            g = E.env.window_geometry()
            first = crop(E.env.screenshot(os.path.join(E.artifacts, "builtin-before-daylight.png")),
                         g["x"] + 193, g["y"] + 277, 117, 14)
            E.env.launch(skin).wait(timeout=30)
            time.sleep(1.5)
            g = E.env.window_geometry()
            self.assertEqual((g["x"], g["y"]), ((1024 - 400) // 2, (768 - 300) // 2))
            E.env.screenshot(os.path.join(E.artifacts, "daylight-skin.png"))
            # Back to the built-in skin through a file that is no skin: drawn in Arial again, not
            # in the face Daylight named.
            E.env.launch(not_a_skin).wait(timeout=30)
            time.sleep(1.5)
            g = E.env.window_geometry()
            again = crop(E.env.screenshot(os.path.join(E.artifacts, "builtin-after-daylight.png")),
                         g["x"] + 193, g["y"] + 277, 117, 14)
            self.assertEqual(first, again, "the built-in skin's font after Daylight")
            E.env.launch(skin).wait(timeout=30)
            time.sleep(1.5)
        finally:
            self.assertTrue(E.env.close(p))
        values = E.env.settings()
        self.assertEqual(values["Skin"][1], skin)
        self.assertEqual(E.env.number(values, "IsDefault"), 0)
        self.assertEqual((E.env.number(values, "WindowPosX"), E.env.number(values, "WindowPosY")), (312, 234))

    def test_a_position_stored_off_every_monitor_is_brought_back_on_screen(self):
        # Where a second monitor to the right of this 1024 x 768 screen used to be.
        E.env.set_number("WindowPosX", 1900)
        E.env.set_number("WindowPosY", 300)
        p = self.start()
        try:
            g = E.env.window_geometry()
            E.env.screenshot(os.path.join(E.artifacts, "position-brought-back.png"))
            self.assertEqual((g["x"], g["y"]), ((1024 - 400) // 2, (768 - 300) // 2))
            self.assertEqual(g["state"], "IsViewable")
        finally:
            self.assertTrue(E.env.close(p))
        values = E.env.settings()
        self.assertEqual((E.env.number(values, "WindowPosX"), E.env.number(values, "WindowPosY")), (312, 234))

    def test_sample_skins_draw_the_english_date_whole_in_their_face(self):
        with open(os.path.join(ROOT, "languages", "english.lng"), "rb") as f:
            E.env.write_file("lang/english.lng", f.read())
        E.env.set_string("Languages", E.env.win_path("lang"))
        E.env.set_string("LangFile", "english.lng")
        E.env.set_number("WindowPosX", 100)
        E.env.set_number("WindowPosY", 100)
        for name in ("Daylight", "Pebble"):
            with self.subTest(name):
                p = self.start(self.sample_skin(f"{name}.qvs"))
                try:
                    time.sleep(1.5)
                    g = E.env.window_geometry()
                    shot = E.env.screenshot(os.path.join(E.artifacts, f"{name.lower()}-english.png"))
                finally:
                    self.assertTrue(E.env.close(p))
                # The sample skins' date field, (172, 277)-(310, 291): the text drawn in it (the
                # pixels that differ from the bare face) ends clear of its right edge, where a
                # date drawn in a fallback face of other metrics is cut.
                face = os.path.join(SKIN_SOURCES, name.lower(), f"{name.lower()}.bmp")
                left, top, width, height = 172, 277, 138, 14
                drawn = crop(shot, g["x"] + left, g["y"] + top, width, height)
                bare = crop(face, left, top, width, height)
                columns = [x for x in range(width) for y in range(height)
                           if drawn[3 * (y * width + x):3 * (y * width + x) + 3] !=
                           bare[3 * (y * width + x):3 * (y * width + x) + 3]]
                self.assertTrue(columns, "no date drawn")
                self.assertLess(max(columns), width - 3, "the date reaches the field's right edge")

    def test_damaged_skins_give_the_builtin_skin_in_a_window_that_can_be_seen(self):
        cases = {
            # A cursor laid out as one whose image the system refuses (pointer.cur's image
            # header is at byte 22; compression 7).
            "refused-cursor.qvs": daylight_archive(edit_cursor=lambda d: d[:38] + b"\7" + d[39:]),
            "negative-width.qvs": daylight_archive(lambda d: d.replace(b"MainWidth=400", b"MainWidth=-400")),
        }
        E.env.set_number("WindowPosX", 100)
        E.env.set_number("WindowPosY", 100)
        for name, archive in cases.items():
            with self.subTest(name):
                skin = E.env.write_file(f"skins/{name}", archive)
                p = self.start(skin)
                try:
                    time.sleep(1)
                    g = E.env.window_geometry()
                    self.assertEqual((g["width"], g["height"], g["state"]), (400, 300, "IsViewable"))
                    shot = E.env.screenshot(os.path.join(E.artifacts, f"damaged-{name}.png"))
                    # The built-in skin's face, not Daylight's, where no text is drawn.
                    for x, y in ((200, 45), (5, 150), (390, 270)):
                        self.assertEqual(pixel(shot, g["x"] + x, g["y"] + y), pixel(FACE_PICTURE, x, y), (x, y))
                finally:
                    self.assertTrue(E.env.close(p))
                values = E.env.settings()
                self.assertEqual(values["Skin"][1], skin)
                self.assertEqual(E.env.number(values, "IsDefault"), 1, name)

    def test_auto_exit_ends_the_program_after_the_delay(self):
        E.env.set_number("AutoExit", 1)
        E.env.set_number("ExitDelay", 5)
        p = E.env.launch()
        self.assertTrue(E.env.wait_running())
        seen = time.time()
        # The window's life from here: until query code 0 finds it no more.
        while E.env.query("0").returncode == 0 and time.time() - seen < 30:
            time.sleep(0.1)
        elapsed = time.time() - seen
        # Five ticks, then the destroy handler; Wine under Xvfb without a window manager adds
        # up to two seconds to each unmapping (the window, the tray icon).
        self.assertLess(elapsed, 10.0)
        self.assertGreater(elapsed, 4.0)
        p.wait(timeout=30)
        values = E.env.settings()
        self.assertEqual(E.env.number(values, "LastYear"), datetime.date.today().year)
        self.assertEqual(E.env.number(values, "ExitDelay"), 5)


class InputTests(ProgramCase):
    """The mouse through the X server: hover images, the Exit button, the ticker moving."""

    def setUp(self):
        super().setUp()
        E.env.set_number("WindowPosX", 100)
        E.env.set_number("WindowPosY", 100)
        runs = E.env.write_file("data/ticker.txt", cp1251_lines("Бегущая строка идёт справа налево"))
        E.env.set_string("RunsFile001", runs)

    def test_ticker_moves_and_exit_button_hovers_and_closes(self):
        p = E.env.launch()
        self.assertTrue(E.env.wait_running())
        g = E.env.window_geometry()
        # The built-in skin's ticker area and Exit button, in screen coordinates.
        ticker = (g["x"] + 12, g["y"] + 275, 165, 16)
        exit_centre = (g["x"] + 382, g["y"] + 18)
        E.env.xdotool("mousemove", str(g["x"] + 200), str(g["y"] + 150))
        time.sleep(1)
        first = E.env.screenshot(os.path.join(E.artifacts, "ticker-1.png"))
        time.sleep(0.7)
        second = E.env.screenshot(os.path.join(E.artifacts, "ticker-2.png"))
        self.assertNotEqual(crop(first, *ticker), crop(second, *ticker), "the ticker text must move")

        normal = crop(second, exit_centre[0] - 8, exit_centre[1] - 8, 16, 16)
        E.env.xdotool("mousemove", str(exit_centre[0]), str(exit_centre[1]))
        time.sleep(0.5)
        hovered = crop(E.env.screenshot(os.path.join(E.artifacts, "exit-hover.png")),
                       exit_centre[0] - 8, exit_centre[1] - 8, 16, 16)
        self.assertNotEqual(normal, hovered, "the Exit button shows its focus image under the mouse")

        E.env.xdotool("click", "1")
        p.wait(timeout=30)
        self.assertIsNotNone(E.env.settings().get("LastDay"))

    def test_exit_button_shows_its_tip_unless_tips_are_off(self):
        # The tip opens below the mouse and reaches past the window's right edge, over the
        # black desktop: those pixels tell whether it is shown.
        for hide_tips, shown in ((0, True), (1, False)):
            with self.subTest(hide_tips=hide_tips):
                E.env.set_number("HideTips", hide_tips)
                p = E.env.launch()
                self.assertTrue(E.env.wait_running())
                g = E.env.window_geometry()
                beside = (g["x"] + g["width"] + 2, g["y"] + 40, 10, 10)
                E.env.xdotool("mousemove", str(g["x"] + 382), str(g["y"] + 18))
                E.env.xdotool("mousemove", str(g["x"] + 383), str(g["y"] + 18))
                seen = False
                for k in range(12):
                    time.sleep(0.5)
                    shot = E.env.screenshot(os.path.join(E.artifacts, f"tip-{hide_tips}-{k}.png"))
                    if crop(shot, *beside) != bytes(300):
                        seen = True
                        break
                self.assertEqual(seen, shown, "the Exit button's tip beside the window")
                E.env.close(p)

    def test_switched_off_today_line_is_commented_out_at_exit(self):
        today = datetime.date.today()
        content = cp1251_lines("; мои даты", f"  {today.day}.{today.month} Погашенная запись", "1.1 Новый год")
        dates = E.env.write_file("data/marks.txt", content)
        E.env.set_string("DatesFile001", dates)
        p = E.env.launch()
        self.assertTrue(E.env.wait_running())
        g = E.env.window_geometry()
        # The check image of the first line: at the dates pane's left edge, centred on the line.
        E.env.xdotool("mousemove", str(g["x"] + 20), str(g["y"] + 68))
        E.env.xdotool("click", "1")
        time.sleep(0.5)
        dates_text = E.env.query("--utf8", "2").stdout.decode("utf-8").splitlines()
        self.assertEqual(dates_text[0], "-Сегодня Погашенная запись")
        self.assertTrue(E.env.close(p))
        with open(E.env.host_path("data/marks.txt"), "rb") as f:
            # The ";" goes at the start of the line, before its leading blanks.
            self.assertEqual(f.read(), cp1251_lines("; мои даты", f";  {today.day}.{today.month} Погашенная запись",
                                                    "1.1 Новый год"))

    def test_files_of_todays_editors_show_and_take_their_marks(self):
        # A UTF-8 dates file with LF ends and no BOM (today's Notepad), a UTF-16 events file.
        today = datetime.date.today()
        tomorrow = today + datetime.timedelta(days=1)
        content = (f"; мои даты\n  {today.day}.{today.month} Ёлка «в UTF-8»\n"
                   f"{tomorrow.day}.{tomorrow.month} Завтрашний\n").encode("utf-8")
        dates = E.env.write_file("data/utf8.txt", content)
        events = E.env.write_file("data/utf16.txt", f"{today.day} Встреча — UTF-16\r\n".encode("utf-16"))
        E.env.set_string("DatesFile001", dates)
        E.env.set_string("EventsFile001", events)
        E.env.set_number("WindowPosX", 100)
        E.env.set_number("WindowPosY", 100)
        p = E.env.launch()
        self.assertTrue(E.env.wait_running())
        try:
            self.assertEqual(E.env.query("--utf8", "2").stdout.decode("utf-8").splitlines(),
                             ["+Сегодня Ёлка «в UTF-8»", "Завтра Завтрашний"])
            self.assertEqual(E.env.query("--utf8", "3").stdout.decode("utf-8").splitlines(),
                             ["+Сегодня Встреча — UTF-16"])
            time.sleep(1)
            E.env.screenshot(os.path.join(E.artifacts, "utf8-and-utf16-files.png"))
            g = E.env.window_geometry()
            E.env.xdotool("mousemove", str(g["x"] + 20), str(g["y"] + 68))
            E.env.xdotool("click", "1")
            time.sleep(0.5)
            self.assertEqual(E.env.query("--utf8", "2").stdout.decode("utf-8").splitlines()[0],
                             "-Сегодня Ёлка «в UTF-8»")
        finally:
            self.assertTrue(E.env.close(p))
        with open(E.env.host_path("data/utf8.txt"), "rb") as f:
            # The ";" in UTF-8 before the line's blanks; the LF ends stay.
            self.assertEqual(f.read(), content.replace(b"\n  ", b"\n;  ", 1))

    def test_hidden_start_shows_from_the_tray_icon(self):
        E.env.set_number("Hidden", 1)
        p = E.env.launch()
        self.assertTrue(E.env.wait_running())
        try:
            time.sleep(1)
            g = E.env.window_geometry()
            self.assertNotEqual(g.get("state"), "IsViewable", "a hidden start shows no window")
            # Wine shows the notification area as a small window at the top left of the screen;
            # the program's icon is its first.
            E.env.xdotool("mousemove", "12", "32")
            E.env.xdotool("click", "1")
            time.sleep(2.5)
            g = E.env.window_geometry()
            self.assertEqual(g.get("state"), "IsViewable")
            self.assertEqual((g["x"], g["y"]), (100, 100), "shown at its stored place")
        finally:
            self.assertTrue(E.env.close(p))
