"""End-to-end cases of the release files (build/win32/release, made by the package target): the
portable zip runs where it is unpacked; the installer installs silently with its shortcuts, its
uninstall entry and the samples, an upgrade keeps the settings, and the uninstaller removes what
was installed and nothing of the user's; the paths beside the first install (a reinstall, an
install after a portable copy, a program that does not end, an English install); the icons and
version resources of the release's program files."""
import os
import re
import shutil
import signal
import struct
import subprocess
import time
import unittest
import zipfile

import commands
import pe_resources as pe
import context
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
STAMPS_KEY = r"HKCU\SOFTWARE\Vornell\Q!v\Installed files"
ICON_SIZES = {16, 20, 24, 32, 40, 48, 64, 256}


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
    """The shared wait, with the installer's longer default."""
    return context.wait_for(condition, seconds)


def shortcut(path):
    """(target, arguments, working folder) of a shell link file, from its string data."""
    with open(path, "rb") as f:
        data = f.read()
    flags = struct.unpack_from("<I", data, 0x14)[0]
    at = 0x4C
    if flags & 0x1:  # an item list of the target
        at += 2 + struct.unpack_from("<H", data, at)[0]
    target = None
    if flags & 0x2:  # link information: the local base path
        info_at = at
        base = struct.unpack_from("<I", data, info_at + 16)[0]
        target = data[info_at + base:data.index(b"\0", info_at + base)].decode("cp1251")
        at += struct.unpack_from("<I", data, at)[0]
    strings = {}
    wide = bool(flags & 0x80)
    for bit, name in ((0x4, "name"), (0x8, "relative"), (0x10, "folder"), (0x20, "arguments"), (0x40, "icon")):
        if flags & bit:
            count = struct.unpack_from("<H", data, at)[0]
            size = count * (2 if wide else 1)
            strings[name] = data[at + 2:at + 2 + size].decode("utf-16-le" if wide else "cp1251").rstrip("\0")
            at += 2 + size
    return target, strings.get("arguments", ""), strings.get("folder", "")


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
        self.assertTrue(readme.startswith(b"\xef\xbb\xbf"), "README.txt is UTF-8 with a byte-order mark")
        self.assertIn("напоминалка".encode("utf-8"), readme)
        self.assertNotIn(b"\n", readme.replace(b"\r\n", b""), "README.txt has CR LF line ends only")
        for name in ("LICENSE.txt", "CHANGELOG.md"):
            self.assertTrue(os.path.isfile(os.path.join(folder, name)), name)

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
        # The help shortcut opens the help through the program, in the interface's language.
        help_target, help_arguments, _ = shortcut(os.path.join(group, HELP_LINK))
        self.assertEqual((help_target, help_arguments), (install + "\\quilvesp.exe", "/help"))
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


class InstallerCase(ReleaseCase):
    """Each case starts from no install: no uninstall entry, no install folder, no stamps."""

    def setUp(self):
        super().setUp()
        E.env.reg("delete", UNINSTALL_KEY, "/f", check=False)
        E.env.reg("delete", STAMPS_KEY, "/f", check=False)
        self.install_dir = reg_value(FOLDERS_KEY, "Local AppData")[1] + "\\Programs\\QUILLET! vespera"
        self.folder = host_path(self.install_dir)
        shutil.rmtree(self.folder, ignore_errors=True)
        self.group = os.path.join(shell_folder("Programs"), "QUILLET!")
        self.links = {"group": os.path.join(self.group, PROGRAM_LINK),
                      "startup": os.path.join(shell_folder("Startup"), PROGRAM_LINK),
                      "desktop": os.path.join(shell_folder("Desktop"), PROGRAM_LINK)}
        for link in self.links.values():
            if os.path.exists(link):
                os.remove(link)
        self.documents = reg_value(FOLDERS_KEY, "Personal")[1] + "\\QUILLET! vespera"

    def install(self, expect=0):
        code = wine_run(release_file("setup.exe"), "/S")
        self.assertEqual(code, expect, f"setup.exe /S exit code {code}")

    def uninstall(self):
        self.assertEqual(wine_run(os.path.join(self.folder, "uninstall.exe"), "/S"), 0)
        self.assertTrue(wait_for(lambda: reg_value(UNINSTALL_KEY, "DisplayName") is None), "the entry stays")
        self.assertTrue(wait_for(lambda: not os.path.exists(os.path.join(self.folder, "uninstall.exe"))))

    def program(self):
        return self.install_dir + "\\quilvesp.exe"


@unittest.skipUnless(commands.available(), "needs the Windows cross compiler for the command helper")
class InstallerPathTests(InstallerCase):
    """The installer's paths beside a first install, silent."""

    def test_reinstall_after_an_uninstall_that_kept_the_settings_makes_what_the_switches_say(self):
        self.install()
        for name in ("UseShell", "UseStartup", "UseDesktop"):
            E.env.set_number(name, 1)
        self.uninstall()
        self.assertFalse(any(os.path.exists(link) for link in self.links.values()))
        self.assertEqual(E.env.number(E.env.settings(), "UseDesktop"), 1, "the settings were kept")

        self.install()
        for name, link in self.links.items():
            self.assertTrue(os.path.isfile(link), f"no {name} shortcut")
            target, arguments, folder = shortcut(link)
            self.assertEqual(target, self.program(), name)
            self.assertEqual(arguments, "/daily" if name == "startup" else "", name)
            # The settings' file dialogs open where the shortcut starts the program.
            self.assertEqual(folder, self.documents, f"the {name} shortcut's working folder")
        self.assertEqual(shortcut(os.path.join(self.group, HELP_LINK))[:2], (self.program(), "/help"))
        command = E.env.reg("query", r"HKCR\qvsfile\shell\open\command", "/ve", check=False)
        self.assertIn(f'"{self.program()}" "%1"', command.stdout.decode("cp866", "replace"))
        settings = E.env.settings()
        self.assertEqual(E.env.number(settings, "UseGroup"), 1)
        self.assertEqual(settings["Location"][1], self.program())

    def test_install_after_a_portable_copy_seeds_the_samples_and_makes_the_group(self):
        folder = E.env.host_path("Portable before")
        shutil.rmtree(folder, ignore_errors=True)
        with zipfile.ZipFile(release_file("win32.zip")) as archive:
            archive.extractall(folder)
        # A copy that keeps its settings in the registry, as a copy without its ini file does.
        if os.path.exists(os.path.join(folder, "quilvesp.ini")):
            os.remove(os.path.join(folder, "quilvesp.ini"))
        p = self.start(exe=os.path.join(folder, "quilvesp.exe"))
        self.assertTrue(E.env.close(p))
        self.assertEqual(E.env.settings()["Location"][1], "C:\\Portable before\\quilvesp.exe")

        self.install()
        settings = E.env.settings()
        self.assertEqual(settings["DatesFile001"][1], self.documents + "\\dates.txt")
        self.assertEqual(settings["EventsFile001"][1], self.documents + "\\events.txt")
        self.assertEqual(settings["RunsFile001"][1], self.documents + "\\aphorisms.txt")
        self.assertEqual(settings["Skin"][1].rsplit("\\", 1)[0], self.install_dir + "\\skins")
        self.assertEqual(settings["Languages"][1], self.install_dir + "\\languages")
        self.assertEqual(settings["Location"][1], self.program())
        self.assertTrue(os.path.isfile(self.links["group"]), "no start-menu group")
        self.assertTrue(os.path.isfile(host_path(self.documents + "\\dates.txt")))

    def test_a_program_that_does_not_end_fails_the_silent_install_and_leaves_the_old_version(self):
        self.install()
        help_page = os.path.join(self.folder, "quilvesp.html")
        with open(help_page, "wb") as f:
            f.write(b"the help of the version before")
        with open(os.path.join(self.folder, "quilvesp.exe"), "rb") as f:
            program = f.read()
        p = self.start(exe=os.path.join(self.folder, "quilvesp.exe"))
        os.kill(p.pid, signal.SIGSTOP)  # it neither answers nor ends
        try:
            self.install(expect=2)
        finally:
            os.kill(p.pid, signal.SIGCONT)
        self.assertTrue(E.env.close(p))
        with open(help_page, "rb") as f:
            self.assertEqual(f.read(), b"the help of the version before", "a file of the new version was written")
        with open(os.path.join(self.folder, "quilvesp.exe"), "rb") as f:
            self.assertEqual(f.read(), program)
        # Once it has ended, the same install goes through.
        self.install()
        with open(help_page, "rb") as f:
            self.assertNotEqual(f.read(), b"the help of the version before")

    def test_data_files_the_settings_name_or_the_user_changed_are_never_replaced_or_removed(self):
        self.install()
        examples = os.path.join(self.folder, "examples")
        named = self.install_dir + "\\examples\\dates.txt"
        E.env.set_string("DatesFile002", named)
        E.env.set_string("LangFile", "english.lng")
        with open(os.path.join(examples, "dates.txt"), "ab") as f:
            f.write("1.09 День знаний\r\n".encode("cp1251"))
        with open(os.path.join(examples, "events.txt"), "wb") as f:
            f.write("01.01.2027 Мой план\r\n".encode("cp1251"))
        kept = {}
        for name in ("dates.txt", "events.txt"):
            with open(os.path.join(examples, name), "rb") as f:
                kept[name] = f.read()
        os.remove(os.path.join(examples, "aphorisms.txt"))

        self.install()  # an upgrade
        for name, text in kept.items():
            with open(os.path.join(examples, name), "rb") as f:
                self.assertEqual(f.read(), text, f"{name} was replaced")
        self.assertTrue(os.path.isfile(os.path.join(examples, "aphorisms.txt")), "a sample of the release is missing")

        self.uninstall()
        for name, text in kept.items():
            with open(os.path.join(examples, name), "rb") as f:
                self.assertEqual(f.read(), text, f"{name} was removed")
        self.assertFalse(os.path.exists(os.path.join(examples, "aphorisms.txt")), "an untouched sample stays")
        # The language file in use is named by the settings too.
        self.assertTrue(os.path.isfile(os.path.join(self.folder, "languages", "english.lng")))
        self.assertFalse(os.path.exists(os.path.join(self.folder, "quilvesp.exe")))

    def test_an_english_install_sets_the_english_language_file(self):
        E.env.reg("add", UNINSTALL_KEY, "/v", "Installer Language", "/d", "1033", "/f")
        self.install()
        settings = E.env.settings()
        self.assertEqual(settings["LangFile"][1], "english.lng")
        self.assertEqual(settings["Languages"][1], self.install_dir + "\\languages")
        self.assertEqual(settings["DatesFile001"][1], self.documents + "\\dates.txt", "the samples stay the same")

    def test_a_russian_install_keeps_the_built_in_texts(self):
        self.install()
        self.assertEqual(E.env.settings().get("LangFile", ("", ""))[1], "")


class ReleaseResourceTests(ReleaseCase):
    """What the shell reads from the program and the installer: every icon size drawn, the large
    one compressed, the version blocks in Russian first, and a copyright."""

    def check_icon(self, path, group):
        images = pe.icon_images(pe.PeFile(path), group)
        self.assertEqual({w for w, h in images}, ICON_SIZES, path)
        self.assertTrue(images[(256, 256)].startswith(b"\x89PNG"), f"{path}: the 256 image is not PNG")
        for (w, h), image in images.items():
            if w < 256:
                self.assertFalse(image.startswith(b"\x89PNG"), f"{path}: {w} px is PNG")

    def test_program_icon_sizes_and_version(self):
        with zipfile.ZipFile(release_file("win32.zip")) as archive:
            program = archive.read("quilvesp.exe")
        path = os.path.join(E.artifacts, "release-quilvesp.exe")
        with open(path, "wb") as f:
            f.write(program)
        self.check_icon(path, 103)
        block = pe.PeFile(path).resources(pe.RT_VERSION)[1]
        self.assertEqual(pe.translations(block), [(0x419, 1251), (0x409, 1252)])
        _, tables = pe.version_info(block)
        for language in ("041904E3", "040904E4"):
            self.assertIn("Vornell", tables[language].get("LegalCopyright", ""), language)

    def test_installer_icon_sizes_and_version(self):
        setup = pe.PeFile(release_file("setup.exe"))
        self.check_icon(release_file("setup.exe"), next(iter(setup.resources(pe.RT_GROUP_ICON))))
        blocks = setup.resource_languages(pe.RT_VERSION, 1)
        self.assertEqual(sorted(blocks), [0x409, 0x419])
        for language, block in blocks.items():
            _, tables = pe.version_info(block)
            strings = next(iter(tables.values()))
            self.assertIn("Vornell", strings.get("LegalCopyright", ""), hex(language))
            self.assertEqual(bool(re.search("[а-яё]", strings["FileDescription"])), language == 0x419)


def visible_windows(name):
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name], env=E.env.env,
                         capture_output=True, text=True, timeout=30)
    return out.stdout.split()


@unittest.skipUnless(commands.available(), "needs the Windows cross compiler for the command helper")
class InstallerPagesTests(InstallerCase):
    """The interactive installer and uninstaller on a Russian system, driven by the keyboard;
    each page and question is kept as a screenshot."""

    def shot(self, name):
        E.env.screenshot(os.path.join(E.artifacts, f"installer-{name}.png"))

    def wait_windows(self, name, count):
        self.assertTrue(wait_for(lambda: len(visible_windows(name)) >= count),
                        f"no {count} visible windows named {name!r}")

    def test_pages_speak_the_system_language_retry_a_program_that_does_not_end_and_enter_keeps_the_settings(self):
        # An earlier version is installed and runs, and does not end when asked.
        self.install()
        for name in ("Installer Language", "EstimatedSize"):
            E.env.reg("delete", UNINSTALL_KEY, "/v", name, "/f", check=False)
        p = self.start(exe=os.path.join(self.folder, "quilvesp.exe"))
        os.kill(p.pid, signal.SIGSTOP)
        try:
            setup = subprocess.Popen(["wine", release_file("setup.exe")], env=E.env.env,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            E.env.processes.append(setup)
            # The language dialog is in Russian, and Russian is chosen.
            self.wait_windows("^Язык установки$", 1)
            self.shot("ru-language")
            E.env.xdotool("key", "Return")
            self.wait_windows("Установка QUILLET! vespera", 1)
            self.shot("ru-welcome")
            E.env.xdotool("key", "Return")
            time.sleep(0.5)
            self.shot("ru-folder")
            E.env.xdotool("key", "Return")
            # The notice that the program will be closed, then, as it does not end, the request
            # to close it and retry.
            self.wait_windows("Установка QUILLET! vespera", 2)
            self.shot("ru-closing")
            E.env.xdotool("key", "Return")
            self.assertTrue(wait_for(lambda: len(visible_windows("Установка QUILLET! vespera")) == 1))
            self.wait_windows("Установка QUILLET! vespera", 2)
            self.shot("ru-retry")
            self.assertIsNone(reg_value(UNINSTALL_KEY, "EstimatedSize"), "installed past a running program")
        finally:
            os.kill(p.pid, signal.SIGCONT)
        E.env.xdotool("key", "Return")  # retry: it is asked again, and ends now
        self.assertTrue(wait_for(lambda: p.poll() is not None, seconds=30), "the program did not end")
        self.assertTrue(wait_for(lambda: reg_value(UNINSTALL_KEY, "EstimatedSize") is not None), "not installed")
        time.sleep(1.0)
        self.shot("ru-finish")
        setup.kill()
        setup.wait(timeout=30)
        self.assertEqual(reg_value(UNINSTALL_KEY, "Installer Language")[1], "1049")
        E.env.set_number("InformBefore", 33)

        # The uninstaller says it will close the running program, then asks about the settings:
        # Enter keeps them.
        p = self.start(exe=os.path.join(self.folder, "quilvesp.exe"))
        uninstall = subprocess.Popen(["wine", os.path.join(self.folder, "uninstall.exe")], env=E.env.env,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        E.env.processes.append(uninstall)
        self.wait_windows("Удаление QUILLET! vespera", 1)
        self.shot("ru-uninstall")
        E.env.xdotool("key", "Return")
        self.wait_windows("Удаление QUILLET! vespera", 2)
        self.shot("ru-uninstall-closing")
        self.assertIsNone(p.poll(), "the program was closed before the notice")
        E.env.xdotool("key", "Return")
        self.assertTrue(wait_for(lambda: p.poll() is not None, seconds=30), "the program was not closed")
        self.wait_windows("Удаление QUILLET! vespera", 1)
        self.assertTrue(wait_for(lambda: not os.path.exists(os.path.join(self.folder, "quilvesp.exe"))))
        self.wait_windows("Удаление QUILLET! vespera", 2)
        self.shot("ru-uninstall-settings")
        E.env.xdotool("key", "Return")
        self.assertTrue(wait_for(lambda: reg_value(UNINSTALL_KEY, "DisplayName") is None), "not uninstalled")
        self.assertEqual(E.env.number(E.env.settings(), "InformBefore"), 33, "Enter removed the settings")
        uninstall.kill()
