"""End-to-end cases of the release files (build/win32/release, made by the package target): the
portable zip runs where it is unpacked; the installer installs silently with its shortcuts, its
uninstall entry and the samples, an upgrade keeps the settings, and the uninstaller removes what
was installed and nothing of the user's."""
import os
import re
import subprocess
import time
import unittest
import zipfile

import commands
from context import ENV_REF as E
from context import ProgramCase
from wineenv import SETTINGS_KEY

FOLDERS_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders"
UNINSTALL_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\QUILLET! vespera"
PROGRAM_LINK = "QUILLET! vespera.lnk"
HELP_LINK = "QUILLET! vespera Help.lnk"
MENU_BUTTON = (25, 18)  # the built-in skin's menu button, in the window
FIRST_SKIN_COMMAND = 2000
PORTABLE_SETTINGS = "quilvesp.ini"


def built_version():
    with open(os.path.join(E.env.build_dir, "generated", "ProgramVersion.h")) as f:
        text = f.read()
    return (re.search(r'QV_VERSION_TEXT "([^"]+)"', text).group(1),
            re.search(r'QV_VERSION_FULL_TEXT "([^"]+)"', text).group(1))


def release_file(kind):
    version, _ = built_version()
    return os.path.join(E.env.build_dir, "release", f"quilvesp-{version}-{kind}")


def reg_value(key, name):
    """(type, text) of a registry value as reg.exe prints it, or None."""
    out = E.env.reg("query", key, "/v", name, check=False)
    if out.returncode != 0:
        return None
    for line in out.stdout.decode("cp866", "replace").splitlines():
        match = re.match(r"\s*(.+?)\s+(REG_\w+)\s*(.*)$", line)
        if match and match.group(1).lower() == name.lower():
            return match.group(2), match.group(3)
    return None


def host_path(windows_path):
    assert windows_path[:3].upper() == "C:\\", windows_path
    return os.path.join(E.env.c_drive, *windows_path[3:].split("\\"))


def shell_folder(name):
    return host_path(reg_value(FOLDERS_KEY, name)[1])


def wine_run(program, *args, timeout=180):
    return subprocess.run(["wine", program, *args], env=E.env.env, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL, timeout=timeout).returncode


def wait_for(condition, seconds=60):
    deadline = time.time() + seconds
    while time.time() < deadline:
        if condition():
            return True
        time.sleep(0.3)
    return condition()


def release_names():
    """The files of the release, as the zip holds them; the installer installs the same but for
    the settings file that makes the zip a portable copy."""
    with zipfile.ZipFile(release_file("win32.zip")) as archive:
        return [name for name in archive.namelist() if name != PORTABLE_SETTINGS]


def open_skin_menu(shot):
    """Opens the menu's skin sub-menu of the built-in skin, saves a screenshot, and closes it."""
    geometry = E.env.window_geometry()
    E.env.xdotool("mousemove", str(geometry["x"] + MENU_BUTTON[0]), str(geometry["y"] + MENU_BUTTON[1]))
    E.env.xdotool("click", "1")
    time.sleep(1.0)
    for key in ("Down", "Down", "Down", "Right"):  # the skin sub-menu, for the picture
        E.env.xdotool("key", key)
        time.sleep(0.2)
    time.sleep(0.5)
    E.env.screenshot(os.path.join(E.artifacts, shot))
    E.env.xdotool("key", "Escape")
    time.sleep(0.2)
    E.env.xdotool("key", "Escape")
    time.sleep(0.5)


class ReleaseCase(ProgramCase):
    def setUp(self):
        for kind in ("win32.zip", "setup.exe"):
            self.assertTrue(os.path.isfile(release_file(kind)),
                            f"{release_file(kind)} is missing: cmake --build build/win32 --target package")
        super().setUp()


class PortableZipTests(ReleaseCase):
    def test_zip_unpacked_into_a_cyrillic_folder_with_a_space_is_a_portable_copy(self):
        name = "Переносная Q v"
        folder, windows_folder = E.env.host_path(name), "C:\\" + name
        with zipfile.ZipFile(release_file("win32.zip")) as archive:
            archive.extractall(folder)
        registry = E.env.user_registry()
        p = self.start(exe=os.path.join(folder, "quilvesp.exe"))
        # The first start shows the samples beside it.
        for code in ("2", "3"):
            pane = E.env.query(code)
            self.assertEqual(pane.returncode, 0)
            self.assertTrue(pane.stdout.strip(), f"pane {code} of the first portable start is empty")
        E.env.screenshot(os.path.join(E.artifacts, "portable-first-start.png"))
        # With the built-in skin in use the skin menu lists the skins beside the program: the
        # second item is Pebble.qvs.
        open_skin_menu("portable-skin-menu.png")
        if commands.available():
            self.assertTrue(commands.post_command(FIRST_SKIN_COMMAND + 1))
            time.sleep(1.0)
        self.assertTrue(E.env.close(p), "query code 1 did not end the program")

        values = E.env.settings(windows_folder)
        self.assertIsNotNone(values, "qvtool settings cannot read the portable copy's settings")
        self.assertEqual(values["Location"], ("REG_SZ", windows_folder + "\\quilvesp.exe"))
        self.assertEqual(values["DatesFile001"], ("REG_SZ", windows_folder + "\\examples\\dates.txt"))
        self.assertEqual(values["EventsFile001"], ("REG_SZ", windows_folder + "\\examples\\events.txt"))
        self.assertEqual(values["RunsFile001"], ("REG_SZ", windows_folder + "\\examples\\aphorisms.txt"))
        self.assertEqual(values["Languages"], ("REG_SZ", windows_folder + "\\languages"))
        self.assertEqual(values["InformBefore"], ("REG_BINARY", "20"))
        if commands.available():
            self.assertEqual(values["Skin"], ("REG_SZ", windows_folder + "\\skins\\Pebble.qvs"))
            self.assertEqual(values["IsDefault"], ("REG_BINARY", "0"))
        # Nothing of it reached the registry.
        self.assertIsNone(E.env.settings(), "the portable copy made a settings key")
        after = E.env.user_registry()
        self.assertEqual(sorted(after - registry), [], "the portable run added to the registry")
        self.assertEqual(sorted(registry - after), [], "the portable run removed from the registry")

        with open(os.path.join(folder, "README.txt"), "rb") as f:
            readme = f.read()
        self.assertIn("напоминалка".encode("cp1251"), readme)
        self.assertNotIn(b"\n", readme.replace(b"\r\n", b""), "README.txt has CR LF line ends only")

    def test_a_copy_without_its_settings_file_keeps_the_registry(self):
        folder = E.env.host_path("Copied Q")
        with zipfile.ZipFile(release_file("win32.zip")) as archive:
            archive.extractall(folder)
        os.remove(os.path.join(folder, PORTABLE_SETTINGS))
        p = self.start(exe=os.path.join(folder, "quilvesp.exe"))
        self.assertTrue(E.env.close(p))
        self.assertEqual(E.env.settings()["Location"][1], "C:\\Copied Q\\quilvesp.exe")
        self.assertFalse(os.path.exists(os.path.join(folder, PORTABLE_SETTINGS)))


@unittest.skipUnless(commands.available(), "needs the Windows cross compiler for the command helper")
class InstallerTests(ReleaseCase):
    def install(self):
        self.assertEqual(wine_run(release_file("setup.exe"), "/S"), 0, "setup.exe /S failed")
        location = reg_value(UNINSTALL_KEY, "InstallLocation")
        self.assertIsNotNone(location, "no uninstall entry")
        return location[1]

    def test_install_upgrade_and_uninstall(self):
        E.env.reg("delete", UNINSTALL_KEY, "/f", check=False)
        install = self.install()
        folder = host_path(install)
        local = reg_value(FOLDERS_KEY, "Local AppData")[1]
        self.assertEqual(install, local + "\\Programs\\QUILLET! vespera")

        # The files, the group's shortcuts and the uninstall entry.
        for name in release_names() + ["uninstall.exe"]:
            self.assertTrue(os.path.isfile(os.path.join(folder, *name.split("/"))), name)
        self.assertFalse(os.path.exists(os.path.join(folder, PORTABLE_SETTINGS)), "the installed program is portable")
        group = os.path.join(shell_folder("Programs"), "QUILLET!")
        with open(os.path.join(group, HELP_LINK), "rb") as f:
            self.assertIn(b"quilvesp.html", f.read().replace(b"\0", b""))
        self.assertTrue(os.path.isfile(os.path.join(group, PROGRAM_LINK)))
        _, full_version = built_version()
        self.assertEqual(reg_value(UNINSTALL_KEY, "DisplayName")[1], "QUILLET! vespera")
        self.assertEqual(reg_value(UNINSTALL_KEY, "DisplayVersion")[1], full_version)
        self.assertEqual(reg_value(UNINSTALL_KEY, "Publisher")[1], "Vornell")
        self.assertEqual(reg_value(UNINSTALL_KEY, "DisplayIcon")[1], install + "\\quilvesp.exe,0")
        self.assertEqual(reg_value(UNINSTALL_KEY, "UninstallString")[1], f'"{install}\\uninstall.exe"')
        self.assertGreater(int(reg_value(UNINSTALL_KEY, "EstimatedSize")[1], 16), 500)

        # The samples are the user's files now, named in the settings.
        documents = reg_value(FOLDERS_KEY, "Personal")[1] + "\\QUILLET! vespera"
        settings = E.env.settings()
        self.assertEqual(settings["DatesFile001"][1], documents + "\\dates.txt")
        self.assertEqual(settings["EventsFile001"][1], documents + "\\events.txt")
        self.assertEqual(settings["RunsFile001"][1], documents + "\\aphorisms.txt")
        with open(os.path.join(folder, "examples", "events.txt"), "rb") as f:
            self.assertEqual(open(host_path(documents + "\\events.txt"), "rb").read(), f.read())

        # The installed program starts with real lines and the sample skins in its skin menu.
        E.env.set_number("WindowPosX", 100)
        E.env.set_number("WindowPosY", 100)
        p = self.start(exe=os.path.join(folder, "quilvesp.exe"))
        events = E.env.query("3")
        self.assertEqual(events.returncode, 0)
        self.assertTrue(events.stdout.strip(), "the events pane of the samples is empty")
        open_skin_menu("installed-skin-menu.png")
        # The menu's skin items stay served after it closed: the second one is Pebble.qvs.
        self.assertTrue(commands.post_command(FIRST_SKIN_COMMAND + 1))
        time.sleep(1.0)
        self.assertTrue(E.env.close(p))
        settings = E.env.settings()
        self.assertEqual(settings["Skin"][1], install + "\\skins\\Pebble.qvs")
        self.assertEqual(E.env.number(settings, "IsDefault"), 0)
        # It found itself where the installer recorded it, so the group it did not make stays.
        self.assertEqual(settings["Location"][1], install + "\\quilvesp.exe")
        self.assertTrue(os.path.isfile(os.path.join(group, PROGRAM_LINK)), "the first start removed the group")

        # An upgrade over it keeps a changed setting, the file lists and the user's edits; a
        # running copy is asked to end first, so that its program file can be replaced.
        E.env.set_number("InformBefore", 33)
        edited = host_path(documents + "\\dates.txt")
        with open(edited, "ab") as f:
            f.write("1.09 День знаний\r\n".encode("cp1251"))
        with open(edited, "rb") as f:
            edited_text = f.read()
        # That copy finds itself moved: its shell switches put their items in place.
        for name in ("UseShell", "UseStartup", "UseDesktop"):
            E.env.set_number(name, 1)
        E.env.set_string("Location", "C:\\elsewhere\\quilvesp.exe")
        p = self.start(exe=os.path.join(folder, "quilvesp.exe"))
        startup = os.path.join(shell_folder("Startup"), PROGRAM_LINK)
        desktop = os.path.join(shell_folder("Desktop"), PROGRAM_LINK)
        self.assertTrue(os.path.isfile(startup) and os.path.isfile(desktop))
        self.assertEqual(E.env.reg("query", r"HKCR\.QVS", check=False).returncode, 0)
        self.assertEqual(self.install(), install)
        self.assertTrue(wait_for(lambda: p.poll() is not None, seconds=30), "the running copy was not ended")
        settings = E.env.settings()
        self.assertEqual(E.env.number(settings, "InformBefore"), 33)
        self.assertEqual(settings["DatesFile001"][1], documents + "\\dates.txt")
        self.assertEqual(settings["Skin"][1], install + "\\skins\\Pebble.qvs")
        self.assertEqual(open(edited, "rb").read(), edited_text)

        # The uninstaller removes what was installed, and only that.
        mine = os.path.join(folder, "my dates.txt")
        with open(mine, "wb") as f:
            f.write(b"25.12 Christmas\r\n")
        work = host_path(reg_value(r"HKCU\Environment", "TEMP")[1] + "\\quilvesp")
        os.makedirs(work, exist_ok=True)
        with open(os.path.join(work, "face.bmp"), "wb") as f:
            f.write(b"BM")
        self.assertEqual(wine_run(os.path.join(folder, "uninstall.exe"), "/S"), 0)
        # The uninstaller runs on from a copy of itself: wait for its work to be done.
        self.assertTrue(wait_for(lambda: reg_value(UNINSTALL_KEY, "DisplayName") is None), "the entry stays")
        self.assertTrue(wait_for(lambda: not os.path.exists(os.path.join(folder, "uninstall.exe"))))
        for name in release_names():
            self.assertFalse(os.path.exists(os.path.join(folder, *name.split("/"))), name)
        self.assertEqual(sorted(os.listdir(folder)), ["my dates.txt"])
        self.assertFalse(os.path.exists(group), "the program group stays")
        self.assertFalse(os.path.exists(startup) or os.path.exists(desktop), "a switch's shortcut stays")
        self.assertNotEqual(E.env.reg("query", r"HKCR\.QVS", check=False).returncode, 0)
        self.assertNotEqual(E.env.reg("query", r"HKCR\qvsfile", check=False).returncode, 0)
        self.assertFalse(os.path.exists(work), "the skin work folder stays")
        self.assertEqual(open(edited, "rb").read(), edited_text)
        for name in ("events.txt", "aphorisms.txt"):
            self.assertTrue(os.path.isfile(host_path(documents + "\\" + name)), name)
        self.assertEqual(E.env.number(E.env.settings(), "InformBefore"), 33, "the settings key is kept")
