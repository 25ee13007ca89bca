"""A throw-away Wine prefix and Xvfb display for driving quilvesp.exe in end-to-end tests."""
import functools
import os
import shutil
import subprocess
import tempfile
import time

SETTINGS_KEY = r"HKCU\Software\Vornell\Q!v\3.x"
WINE_FONTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "scripts", "wine-fonts.txt")


def wine_fonts():
    """The skins' faces and the free fonts that stand in for them under Wine: face -> family."""
    fonts = {}
    with open(WINE_FONTS, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line and not line.startswith("#"):
                face, family = line.split("=", 1)
                fonts[face] = family
    return fonts

class WineEnv:
    def __init__(self, build_dir, keep=False):
        self.build_dir = os.path.abspath(build_dir)
        self.exe = os.path.join(self.build_dir, "app", "quilvesp.exe")
        self.tool = os.path.join(self.build_dir, "tools", "qvtool.exe")
        self.root = tempfile.mkdtemp(prefix="qv-e2e-")
        self.keep = keep
        self.prefix = os.path.join(self.root, "prefix")
        # Wine's home is a folder of the run as well: whatever Wine would link to or write into
        # a home folder stays here, and home_changes() tells whether anything did.
        self.home = os.path.join(self.root, "home")
        os.makedirs(self.home, exist_ok=True)
        self.display = None
        self.xvfb = None
        self.env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_")}
        self.env.update({
            "HOME": self.home,
            "WINEPREFIX": self.prefix,
            "WINEARCH": "win32",
            "WINEDEBUG": "-all",
            # No Mono or Gecko installer dialogs; no menu entries written into this machine's
            # home for the shortcuts that the program and its installer make.
            "WINEDLLOVERRIDES": "mscoree,mshtml=;winemenubuilder.exe=d",
            # ANSI code page 1251, as on a Russian Windows.
            "LC_ALL": "ru_RU.UTF-8",
        })
        self.processes = []

    # --- set-up and tear-down ---------------------------------------------------------------

    def start(self):
        self._start_display()
        # A persistent server, started before the prefix is made, keeps each wine command quick.
        subprocess.run(["wineserver", "-p"], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       check=False, timeout=60)
        subprocess.run(["wineboot", "-i"], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       check=False, timeout=300)
        # The skins' faces as free fonts of nearly the same metrics (Windows has the faces).
        for face, family in wine_fonts().items():
            self.reg("add", r"HKCU\Software\Wine\Fonts\Replacements", "/v", face, "/t", "REG_SZ", "/d", family, "/f",
                     check=False)
        self.c_drive = os.path.join(self.prefix, "drive_c")
        self._unlink_profile_folders()
        # Wine maps the desktop to the host's home folder; a desktop shortcut made by a case
        # stays inside the prefix instead.
        os.makedirs(os.path.join(self.c_drive, "qv-desktop"), exist_ok=True)
        self.reg("add", r"HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders", "/v", "Desktop",
                 "/t", "REG_SZ", "/d", "C:\\qv-desktop", "/f", check=False)
        return self

    def _unlink_profile_folders(self):
        """A new prefix links the profile's Desktop, Documents, Music, ... to this machine's home:
        real folders inside the prefix take their place, so that nothing a case writes there
        (samples, shortcuts) lands outside it."""
        users = os.path.join(self.c_drive, "users")
        for user in os.listdir(users) if os.path.isdir(users) else []:
            for name in os.listdir(os.path.join(users, user)):
                path = os.path.join(users, user, name)
                if os.path.islink(path):
                    os.unlink(path)
                    os.makedirs(path)

    def home_changes(self):
        """Everything that appeared in Wine's home folder, but the caches of the libraries
        (fonts) that any program keeps there."""
        found = []
        for folder, dirs, files in os.walk(self.home):
            relative = os.path.relpath(folder, self.home)
            if relative == ".cache" or relative.startswith(".cache" + os.sep):
                dirs[:] = []
                continue
            found += [os.path.normpath(os.path.join(relative, name)) for name in files + [d for d in dirs if d != ".cache"]]
        return sorted(found)

    def _start_display(self):
        if os.environ.get("QV_E2E_DISPLAY"):
            self.env["DISPLAY"] = os.environ["QV_E2E_DISPLAY"]
            return
        # Xvfb picks a free display number itself and writes it once it is ready, so that runs
        # started side by side never race for one.
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
                                      "-nolisten", "tcp"], pass_fds=(write_end,),
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as numbers:
            number = numbers.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.display = f":{number}"
        self.env["DISPLAY"] = self.display

    def stop(self):
        for p in self.processes:
            if p.poll() is None:
                p.kill()
        subprocess.run(["wineserver", "-k"], env=self.env, check=False, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        if self.xvfb:
            self.xvfb.terminate()
            self.xvfb.wait(timeout=10)
        if not self.keep:
            shutil.rmtree(self.root, ignore_errors=True)

    # --- files ------------------------------------------------------------------------------

    def win_path(self, relative):
        """A path under C:\\ in the prefix, in Windows form."""
        return "C:\\" + relative.replace("/", "\\")

    def host_path(self, relative):
        return os.path.join(self.c_drive, relative)

    def write_file(self, relative, data):
        path = self.host_path(relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
        return self.win_path(relative)

    def attributes(self, relative):
        """The letters attrib prints for a file ("A", "H", "R", ...), or None when it is missing."""
        out = subprocess.run(["wine", "cmd", "/c", "attrib", self.win_path(relative)], env=self.env,
                             capture_output=True, timeout=60)
        line = out.stdout.decode("cp1251", "replace").strip()
        if not line.lower().endswith(self.win_path(relative).lower()):
            return None
        return set(line[:-len(self.win_path(relative))].split())

    def set_attributes(self, relative, *flags):
        subprocess.run(["wine", "cmd", "/c", "attrib", *flags, self.win_path(relative)], env=self.env,
                       capture_output=True, timeout=60, check=True)

    def use_language(self, name="english.lng"):
        """A shipped language file of languages/ in a folder of the prefix, chosen in the settings."""
        source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "languages", name)
        with open(source, "rb") as f:
            self.write_file(f"lang/{name}", f.read())
        self.set_string("Languages", self.win_path("lang"))
        self.set_string("LangFile", name)

    # --- registry ---------------------------------------------------------------------------

    def reg(self, *args, check=True):
        return subprocess.run(["wine", "reg", *args], env=self.env, capture_output=True, timeout=60, check=check)

    def user_registry(self):
        """Every key and value of HKEY_CURRENT_USER as reg.exe lists them: a set of key names and
        of "key | value line" texts; Wine's own key (its state of the session) left out."""
        out = self.reg("query", "HKCU", "/s")
        entries, key = set(), ""
        for line in out.stdout.decode("cp866", "replace").splitlines():
            if line.startswith("HKEY_"):
                key = line.strip()
                entries.add(key)
            elif line.strip():
                entries.add(key + " | " + line.strip())
        return {e for e in entries if not e.lower().startswith("hkey_current_user\\software\\wine")}

    def reset_settings(self):
        self.reg("delete", SETTINGS_KEY, "/f", check=False)

    def set_number(self, name, value):
        data = (value & 0xFFFFFFFF).to_bytes(4, "little").hex()
        self.reg("add", SETTINGS_KEY, "/v", name, "/t", "REG_BINARY", "/d", data, "/f")

    def import_values(self, values, key=SETTINGS_KEY):
        """Stores many values with one reg import: name -> (kind, data), where kind is "sz",
        "dword", "binary" or "multi_sz" and data the text, the number or the bytes."""
        lines = ["Windows Registry Editor Version 5.00", "", "[" + key.replace("HKCU", "HKEY_CURRENT_USER") + "]"]
        for name, (kind, data) in values.items():
            if kind == "sz":
                text = data.replace("\\", "\\\\").replace('"', '\\"')
                lines.append(f'"{name}"="{text}"')
            elif kind == "dword":
                lines.append(f'"{name}"=dword:{data & 0xFFFFFFFF:08x}')
            else:
                raw = data if kind == "binary" else "".join(t + "\0" for t in data).encode("utf-16-le") + b"\0\0"
                prefix = "hex" if kind == "binary" else "hex(7)"
                lines.append(f'"{name}"={prefix}:' + ",".join(f"{b:02x}" for b in raw))
        path = os.path.join(self.root, "import.reg")
        with open(path, "wb") as f:
            f.write(("\r\n".join(lines) + "\r\n").encode("utf-16"))
        out = subprocess.run(["wine", "reg", "import", "Z:" + path.replace("/", "\\")], env=self.env,
                             capture_output=True, timeout=300)
        if out.returncode != 0:
            raise RuntimeError(f"reg import failed: {out.stderr!r} {out.stdout!r}")

    def set_string(self, name, text):
        self.reg("add", SETTINGS_KEY, "/v", name, "/t", "REG_SZ", "/d", text, "/f")

    def settings(self, folder=None):
        """Every value of the settings key as stored: name -> (type, value); or, with the Windows
        path of a portable copy's folder, those of its settings file. Read with qvtool rather than
        reg.exe, which cannot print texts stored without a terminating zero."""
        where = [folder] if folder else []
        out = subprocess.run(["wine", self.tool, "settings", "--utf8", *where], env=self.env, capture_output=True,
                             timeout=60)
        if out.returncode != 0:
            return None
        values = {}
        for line in out.stdout.decode("utf-8", "replace").splitlines():
            name, kind, size, value = (line.split("\t", 3) + ["", "", ""])[:4]
            values[name] = (kind, value)
        return values

    @staticmethod
    def number(values, name):
        kind, text = values[name]
        return int(text)

    # --- the program ------------------------------------------------------------------------

    def launch(self, *args, exe=None):
        """Starts the program of the build, or the copy at exe (a path on this machine)."""
        p = subprocess.Popen(["wine", exe or self.exe, *args], env=self.env, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
        self.processes.append(p)
        return p

    def query(self, *args, timeout=30):
        return subprocess.run(["wine", self.tool, "query", *args], env=self.env, capture_output=True, timeout=timeout)

    def wait_running(self, seconds=30):
        deadline = time.time() + seconds
        while time.time() < deadline:
            if self.query("0").returncode == 0:
                return True
            time.sleep(0.3)
        return False

    def close(self, process, seconds=30):
        self.query("1")
        try:
            process.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            return False
        return True

    def window_geometry(self, title="Afx Q!v"):
        """Place, size and map state of the window with that title (the main window's by default)."""
        out = subprocess.run(["xwininfo", "-name", title], env=self.env, capture_output=True, text=True)
        if out.returncode != 0:
            return None
        info = {}
        for line in out.stdout.splitlines():
            line = line.strip()
            for key, name in (("Absolute upper-left X:", "x"), ("Absolute upper-left Y:", "y"),
                              ("Width:", "width"), ("Height:", "height"), ("Map State:", "state")):
                if line.startswith(key):
                    value = line[len(key):].strip()
                    info[name] = int(value) if name != "state" else value
        return info

    def find_window(self, title, seconds=15, gone=False):
        """The shown X window named exactly title, as {"id", "x", "y", "width", "height"}, once
        it is there (None after seconds); with gone, None as soon as it is no longer shown (the
        window, should it still be there after seconds). Names are compared here: xdotool's own
        pattern match misses Cyrillic names."""
        deadline = time.time() + seconds
        while True:
            found = None
            listed = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "."], env=self.env,
                                    capture_output=True, text=True)
            for window in listed.stdout.split():
                name = subprocess.run(["xdotool", "getwindowname", window], env=self.env, capture_output=True,
                                      text=True).stdout.strip()
                if name == title:
                    found = window
            if (found is not None) != gone or time.time() > deadline:
                break
            time.sleep(0.3)
        return None if found is None else self.window_place(found)

    def window_place(self, window):
        """{"id", "x", "y", "width", "height"} of an X window on the screen."""
        shell = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window], env=self.env,
                               capture_output=True, text=True).stdout
        values = dict(line.split("=", 1) for line in shell.split() if "=" in line)
        return {"id": window, "x": int(values.get("X", 0)), "y": int(values.get("Y", 0)),
                "width": int(values.get("WIDTH", 0)), "height": int(values.get("HEIGHT", 0))}

    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self.env, check=True, timeout=30)

    def helper(self, name, *libraries):
        """A helper program of tests/e2e/helpers/NAME.c, built once per run for Windows."""
        exe = os.path.join(self.root, name + ".exe")
        if not os.path.exists(exe):
            source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "helpers", name + ".c")
            subprocess.run(["i686-w64-mingw32-gcc", "-O2", "-o", exe, source, *[f"-l{lib}" for lib in libraries]],
                           check=True, timeout=120)
        return exe

    def cursor_tool(self):
        """helpers/cursor_image.c built once per run with the host's compiler; None where it cannot
        be (no compiler, no Xfixes headers)."""
        if not hasattr(self, "_cursor_tool"):
            self._cursor_tool = None
            tool = os.path.join(self.root, "cursor_image")
            source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "helpers", "cursor_image.c")
            if shutil.which("cc") and subprocess.run(["cc", "-o", tool, source, "-lXfixes", "-lX11"]).returncode == 0:
                self._cursor_tool = tool
        return self._cursor_tool

    def cursor_at(self, x, y):
        """The cursor shown at a point of the screen, as "WIDTHxHEIGHT HASH" (cursor_tool must exist)."""
        self.xdotool("mousemove", str(x), str(y))
        time.sleep(0.2)
        self.xdotool("mousemove", str(x + 1), str(y))  # a move inside the window sets its cursor
        time.sleep(0.5)
        return subprocess.run([self.cursor_tool()], env=self.env, capture_output=True, text=True).stdout.strip()

    def measure_texts(self, title, nested=False, about=None, pages=None):
        """Every text of a window's statics, buttons, check boxes and group boxes against its
        control: (cut lines, number measured). With about=(face, height, width): the about
        window's texts of both languages against the skin's about text area instead. With
        pages (the tab captions), also each page of the settings dialog against its tab body
        and each control against its page."""
        exe = self.helper("measure_texts", "gdi32", "comctl32")
        if about:
            arguments = ["--about", self.exe] + [str(v) for v in about]
        else:
            arguments = [title] + (["--nested"] if nested else []) + (["--pages", *pages] if pages else [])
        out = subprocess.run(["wine", exe, *arguments], env=self.env, capture_output=True, timeout=60)
        lines = out.stdout.decode("cp1251", "replace").splitlines()
        cut = [line for line in lines if line.startswith("CUT")]
        measured = sum(1 for line in lines if line.startswith(("fits", "CUT")))
        return cut, measured

    def dialog_state(self, title):
        """What a dialog shows (helpers/dialog_state.c): {"page": selected tab, "focus": (control
        number, class), "checks": {number: 0 or 1}, "edits": {number: text}, "rects": [(number,
        class, (left, top, right, bottom))]} of its shown controls, the places in the dialog's
        client area as xdotool's --window takes them; None when no window has that title."""
        exe = self.helper("dialog_state")
        out = subprocess.run(["wine", exe, title], env=self.env, capture_output=True, timeout=60)
        if out.returncode != 0:
            return None
        state = {"page": None, "focus": None, "checks": {}, "edits": {}, "rects": []}
        for line in out.stdout.decode("cp1251", "replace").splitlines():
            kind, _, rest = line.partition(" ")
            if kind == "page":
                state["page"] = int(rest)
            elif kind == "focus":
                number, _, cls = rest.partition(" ")
                state["focus"] = (int(number), cls.strip())
            elif kind == "check":
                number, value = rest.split()
                state["checks"][int(number)] = int(value)
            elif kind == "edit":
                number, _, text = rest.partition(" ")
                state["edits"][int(number)] = text.rstrip("\r")
            elif kind == "rect":
                number, cls, *edges = rest.split()
                state["rects"].append((int(number), cls, tuple(int(e) for e in edges)))
        return state

    def screenshot(self, path):
        subprocess.run(["import", "-window", "root", path], env=self.env, check=True, timeout=60)
        return path


def control_rect(state, number, cls=None):
    """The (left, top, right, bottom) of the shown control number (of class cls) in a
    dialog_state; a failure when none shows."""
    for shown, shown_cls, rect in state["rects"]:
        if shown == number and cls in (None, shown_cls):
            return rect
    raise AssertionError(f"control {number} {cls or ''} is not shown: {state['rects']}")


def centre(rect):
    return (rect[0] + rect[2]) // 2, (rect[1] + rect[3]) // 2


def pixel(png, x, y):
    """The (red, green, blue) of one pixel of a screenshot."""
    width, data = _pixels(png, os.stat(png).st_mtime_ns)
    at = 3 * (y * width + x)
    return tuple(data[at:at + 3])


@functools.lru_cache(maxsize=4)
def _pixels(png, stamp):
    """A screenshot's width and raw RGB bytes, read once per version of the file: a case looks
    at hundreds of pixels of one shot, and one reader process each would take most of a minute
    on a busy machine."""
    size = subprocess.run(["identify", "-format", "%w", png], capture_output=True, text=True, check=True)
    out = subprocess.run(["convert", png, "-depth", "8", "rgb:-"], capture_output=True, check=True)
    return int(size.stdout.strip()), out.stdout


def crop(png, x, y, width, height):
    """The raw RGB bytes of a rectangle of a screenshot, for comparing two of them."""
    out = subprocess.run(["convert", png, "-crop", f"{width}x{height}+{x}+{y}", "-depth", "8", "rgb:-"],
                         capture_output=True, check=True)
    return out.stdout
