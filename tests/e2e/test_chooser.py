"""End-to-end case of the skin chooser: menu command "Выбрать..." opens the file dialog on the
current skin's folder, the panel previews the archive under the cursor and stays empty for a
file that is no archive, OK switches the skin and cancel changes nothing."""
import os
import shutil
import subprocess
import time

from context import ENV_REF as E
from context import ProgramCase, wait_for
from wineenv import crop

TITLE = "Выберите шкуру..."
ENGLISH_TITLE = "Choose a skin..."
# Places inside the dialog (its client area: the virtual screen has no window frames), as the
# explorer-style dialog lays itself out with the panel below its own controls, in its font
# (MS Shell Dlg, which is Tahoma: the prefix's stand-in of tools/scripts/wine-fonts.txt).
FIRST_ITEM = (145, 40)                # the first file in the list
NAME_BOX = (350, 304)                 # the file name box
MAIN_BOX = (20, 372, 104, 74)         # inside the main picture's preview box (x, y, width, height)
AUTHOR_TEXT = (224, 364, 80, 10)      # the author's name


def colour_count(png, box):
    x, y, width, height = box
    out = subprocess.run(["convert", png, "-crop", f"{width}x{height}+{x}+{y}", "+repage", "-format", "%k", "info:"],
                         capture_output=True, text=True, check=True)
    return int(out.stdout.strip())


class ChooserTests(ProgramCase):
    def shot(self, name, origin):
        path = E.env.screenshot(os.path.join(E.artifacts, name))
        shifted = lambda box: (origin[0] + box[0], origin[1] + box[1], box[2], box[3])
        return path, shifted(MAIN_BOX), shifted(AUTHOR_TEXT)

    def shot_when(self, name, origin, ready, seconds=10):
        """A shot once ready(shot, main_box) holds, or the last one taken: on a busy machine the
        panel draws its preview some time after the selection moves."""
        deadline = time.time() + seconds
        while True:
            taken = self.shot(name, origin)
            if ready(taken[0], taken[1]) or time.time() > deadline:
                return taken
            time.sleep(0.5)

    def open_chooser(self, window, title=TITLE):
        """Menu command 10009 from the menu button (MenuRectangle 10,10,40,26 of the sample
        skins), which acts on release over the button the scroll thread has seen the pointer on;
        then down to "Шкура", into the submenu, and up from "Обычная" round to "Выбрать..."."""
        E.env.xdotool("mousemove", str(window[0] + 25), str(window[1] + 18))
        time.sleep(0.5)
        E.env.xdotool("mousedown", "1")
        time.sleep(0.2)
        E.env.xdotool("mouseup", "1")
        time.sleep(1)
        for key in ("Down", "Down", "Down", "Right", "Up", "Return"):
            E.env.xdotool("key", key)
            time.sleep(0.3)
        dialog = E.env.find_window(title, seconds=20)
        self.assertIsNotNone(dialog, "the chooser did not open with its title")
        origin = (dialog["x"], dialog["y"])
        time.sleep(1)
        return origin

    def start_in_skin_folder(self, relative, names, current):
        """The program with Skin in a folder of this case's own (the skin submenu and the dialog
        list what lies beside Skin) holding the named sample skins, its window at (100, 100)."""
        folder = E.env.host_path(relative)
        os.makedirs(folder, exist_ok=True)
        self.addCleanup(shutil.rmtree, folder, True)
        for name in names:
            shutil.copyfile(os.path.join(E.env.build_dir, "skins", name), os.path.join(folder, name))
        E.env.set_string("Skin", E.env.win_path(f"{relative}/{current}"))
        E.env.set_number("IsDefault", 0)
        E.env.set_number("WindowPosX", 100)
        E.env.set_number("WindowPosY", 100)
        p = self.start()
        self.assertTrue(wait_for(lambda: (E.env.window_geometry() or {}).get("x") == 100))
        time.sleep(1.5)
        return p

    def test_chooser_previews_the_selected_archive_ok_switches_the_skin_cancel_changes_nothing(self):
        E.env.write_file("chooser/Broken.qvs", b"not a skin archive\r\n")  # first file in the list
        os.makedirs(E.env.host_path("chooser/Older"), exist_ok=True)  # a folder, listed before the files
        p = self.start_in_skin_folder("chooser", ("Daylight.qvs", "Pebble.qvs"), "Pebble.qvs")
        try:
            origin = self.open_chooser((100, 100))

            E.env.xdotool("mousemove", str(origin[0] + FIRST_ITEM[0]), str(origin[1] + FIRST_ITEM[1]))
            E.env.xdotool("click", "1")  # the folder
            time.sleep(0.5)
            E.env.xdotool("key", "Down")  # Broken.qvs
            time.sleep(1)
            shot, main_box, author = self.shot("chooser-no-archive.png", origin)
            self.assertEqual(colour_count(shot, main_box), 1, "a file that is no archive leaves the box empty")
            self.assertEqual(colour_count(shot, author), 1, "and no author is shown")

            E.env.xdotool("key", "Down")  # Daylight.qvs
            shot, main_box, author = self.shot_when("chooser-daylight.png", origin,
                                                    lambda png, box: colour_count(png, box) > 20)
            self.assertGreater(colour_count(shot, main_box), 20, "the main picture is previewed")
            self.assertGreater(colour_count(shot, author), 1, "the author is shown")
            daylight = crop(shot, *main_box)
            cut, measured = E.env.measure_texts(TITLE, nested=True)
            self.assertEqual(measured, 4, "the panel's two labels, the author and the size")
            self.assertEqual(cut, [], "texts cut by their controls")

            # A folder after an archive: the panel empties (the name box keeps the archive's name).
            E.env.xdotool("key", "Home")  # straight from Daylight.qvs to the folder
            time.sleep(1)
            shot, main_box, author = self.shot("chooser-folder.png", origin)
            self.assertEqual(colour_count(shot, main_box), 1, "a folder leaves the box empty")
            self.assertEqual(colour_count(shot, author), 1, "and no author is shown")
            E.env.xdotool("key", "Down", "Down")  # Daylight.qvs again
            shot, main_box, _ = self.shot_when("chooser-daylight-again.png", origin,
                                               lambda png, box: crop(png, *box) == daylight)
            self.assertEqual(crop(shot, *main_box), daylight, "the archive is previewed again")

            E.env.xdotool("key", "Down")  # Pebble.qvs
            shot, main_box, _ = self.shot_when("chooser-pebble.png", origin,
                                               lambda png, box: colour_count(png, box) > 20 and crop(png, *box) != daylight)
            self.assertNotEqual(crop(shot, *main_box), daylight, "the preview follows the selection")

            E.env.xdotool("key", "Up")
            time.sleep(0.5)
            E.env.xdotool("key", "Return")
            # A skin change centres the window on the screen.
            self.assertTrue(wait_for(lambda: (E.env.window_geometry() or {}).get("x") == (1024 - 400) // 2),
                            "the skin did not change")
            self.assertIsNone(E.env.find_window(TITLE, seconds=10, gone=True))

            # Cancelled with another name typed in: nothing changes.
            centre = ((1024 - 400) // 2, (768 - 300) // 2)
            time.sleep(1.5)
            origin = self.open_chooser(centre)
            E.env.xdotool("mousemove", str(origin[0] + NAME_BOX[0]), str(origin[1] + NAME_BOX[1]))
            E.env.xdotool("click", "1")
            E.env.xdotool("key", "End", "shift+Home")
            E.env.xdotool("type", "Pebble.qvs")
            time.sleep(0.5)
            E.env.screenshot(os.path.join(E.artifacts, "chooser-before-cancel.png"))
            E.env.xdotool("key", "Escape")
            self.assertIsNone(E.env.find_window(TITLE, seconds=10, gone=True))
            time.sleep(1.5)
            E.env.screenshot(os.path.join(E.artifacts, "chooser-cancelled.png"))
        finally:
            self.assertTrue(E.env.close(p))
        values = E.env.settings()
        self.assertEqual(values["Skin"][1], E.env.win_path("chooser/Daylight.qvs"))
        self.assertEqual(E.env.number(values, "IsDefault"), 0)
        temp = E.env.host_path("users")
        left = [root for root, dirs, files in os.walk(temp) if os.path.basename(root).lower() == "browse"]
        self.assertEqual(left, [], "the preview folder is removed")

    def test_english_panel_texts_fit(self):
        E.env.use_language()
        p = self.start_in_skin_folder("chooser-english", ("Daylight.qvs",), "Daylight.qvs")
        try:
            origin = self.open_chooser((100, 100), title=ENGLISH_TITLE)
            E.env.xdotool("mousemove", str(origin[0] + FIRST_ITEM[0]), str(origin[1] + FIRST_ITEM[1]))
            E.env.xdotool("click", "1")
            time.sleep(1)
            E.env.screenshot(os.path.join(E.artifacts, "chooser-english.png"))
            cut, measured = E.env.measure_texts(ENGLISH_TITLE, nested=True)
            E.env.xdotool("key", "Escape")
            self.assertEqual(measured, 4, "the panel's two labels, the author and the size")
            self.assertEqual(cut, [], "texts cut by their controls")
            self.assertIsNone(E.env.find_window(ENGLISH_TITLE, seconds=10, gone=True))
        finally:
            self.assertTrue(E.env.close(p))
