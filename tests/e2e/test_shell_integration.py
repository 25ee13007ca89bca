"""End-to-end case of the shell integration: a program that finds itself in a new place writes
its shortcuts and the skin-archive association, and removes them when the switches are off."""
import os

from context import ENV_REF as E
from context import ProgramCase

FOLDERS_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders"
USER_FOLDERS_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders"
LINK = "QUILLET! vespera.lnk"
COMMAND_KEY = r"HKCR\qvsfile\shell\open\command"


def reg_default(key, name=None):
    """The text of a string value as reg.exe prints it (the OEM code page), or None."""
    args = ["query", key] + (["/v", name] if name else ["/ve"])
    out = E.env.reg(*args, check=False)
    if out.returncode != 0:
        return None
    for line in out.stdout.decode("cp866", "replace").splitlines():
        if "REG_SZ" in line:
            return line.split("REG_SZ", 1)[1].strip()
    return None


def host_path(windows_path):
    """Where a C:\\ path of the prefix lies on this machine."""
    assert windows_path[:3].upper() == "C:\\", windows_path
    return os.path.join(E.env.c_drive, *windows_path[3:].split("\\"))


def holds_text(data, text):
    """A link stores its strings in the ANSI code page or in UTF-16."""
    return text.encode("ascii") in data or text.encode("utf-16-le") in data


class ShellIntegrationTests(ProgramCase):
    def setUp(self):
        super().setUp()
        # Wine links the profile's desktop to the home folder of this machine: point the desktop
        # value into the prefix, so that no shortcut lands outside it.
        desktop = "C:\\qv-shell\\Desktop"
        os.makedirs(host_path(desktop), exist_ok=True)
        # Wine's shell writes "Shell Folders" anew from "User Shell Folders" when it starts up in
        # a process, so both name the same folder.
        for key in (USER_FOLDERS_KEY, FOLDERS_KEY):
            E.env.reg("add", key, "/v", "Desktop", "/t", "REG_SZ", "/d", desktop, "/f")

    def start_moved(self, shell, startup, desktop):
        E.env.set_number("UseShell", shell)
        E.env.set_number("UseStartup", startup)
        E.env.set_number("UseDesktop", desktop)
        E.env.set_string("Location", "C:\\elsewhere\\quilvesp.exe")
        p = self.start()
        self.assertTrue(E.env.close(p))
        return E.env.settings()["Location"][1]

    def test_moved_program_rewrites_and_then_removes_its_shell_items(self):
        program = self.start_moved(shell=1, startup=1, desktop=1)
        startup = os.path.join(host_path(reg_default(FOLDERS_KEY, "Startup")), LINK)
        desktop = os.path.join(host_path(reg_default(FOLDERS_KEY, "Desktop")), LINK)
        self.assertTrue(desktop.startswith(E.env.c_drive), desktop)

        for path, daily in ((startup, True), (desktop, False)):
            self.assertTrue(os.path.isfile(path), path)
            with open(path, "rb") as f:
                data = f.read()
            self.assertTrue(holds_text(data, "quilvesp.exe"), path)
            self.assertEqual(holds_text(data, "/daily"), daily, path)

        self.assertEqual(reg_default(r"HKCR\.QVS"), "qvsfile")
        self.assertEqual(reg_default(r"HKCR\qvsfile"), "QuilletSkinFile")
        self.assertEqual(reg_default(r"HKCR\qvsfile\shell\open"), "\u041epen")
        self.assertEqual(reg_default(COMMAND_KEY), f'"{program}" "%1"')
        self.assertEqual(reg_default(r"HKCR\qvsfile\DefaultIcon"), program + ",0")

        # Moved again with every switch off: the items go.
        self.start_moved(shell=0, startup=0, desktop=0)
        self.assertFalse(os.path.exists(startup))
        self.assertFalse(os.path.exists(desktop))
        self.assertNotEqual(E.env.reg("query", r"HKCR\.QVS", check=False).returncode, 0)
        self.assertNotEqual(E.env.reg("query", r"HKCR\qvsfile", check=False).returncode, 0)
