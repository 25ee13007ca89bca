"""A throw-away Wine prefix and Xvfb display for driving quilvesp.exe in end-to-end tests."""
import os
import shutil
import subprocess
import tempfile
import time

SETTINGS_KEY = r"HKCU\Software\Vornell\Q!v\3.x"


class WineEnv:
    def __init__(self, build_dir, keep=False):
        self.build_dir = os.path.abspath(build_dir)
        self.exe = os.path.join(self.build_dir, "app", "quilvesp.exe")
        self.tool = os.path.join(self.build_dir, "tools", "qvtool.exe")
        self.root = tempfile.mkdtemp(prefix="qv-e2e-")
        self.keep = keep
        self.prefix = os.path.join(self.root, "prefix")
        self.display = None
        self.xvfb = None
        self.env = dict(os.environ)
        self.env.update({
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
        # Arial, the built-in skin's face, as the metric-compatible free font (Windows has Arial).
        self.reg("add", r"HKCU\Software\Wine\Fonts\Replacements", "/v", "Arial", "/t", "REG_SZ", "/d",
                 "Liberation Sans", "/f", check=False)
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

    def _start_display(self):
        if os.environ.get("QV_E2E_DISPLAY"):
            self.env["DISPLAY"] = os.environ["QV_E2E_DISPLAY"]
            return
        for number in range(91, 140):
            if os.path.exists(f"/tmp/.X11-unix/X{number}") or os.path.exists(f"/tmp/.X{number}-lock"):
                continue
            xvfb = subprocess.Popen(["Xvfb", f":{number}", "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            if not self._owns_display(xvfb, number):
                # Another run took the same number at the same moment (CTest starts the e2e
                # suite and the soak test together): that display is theirs, try the next.
                if xvfb.poll() is None:
                    xvfb.terminate()
                xvfb.wait(timeout=10)
                continue
            self.xvfb = xvfb
            self.display = f":{number}"
            self.env["DISPLAY"] = self.display
            return
        raise RuntimeError("no free X display number")

    @staticmethod
    def _owns_display(xvfb, number):
        """Whether this Xvfb came up on the display: its socket is there and the display's lock
        file names this process, not another that won the number."""
        for _ in range(200):
            if xvfb.poll() is not None:
                return False
            if os.path.exists(f"/tmp/.X11-unix/X{number}"):
                try:
                    with open(f"/tmp/.X{number}-lock") as lock:
                        return int(lock.read().strip() or 0) == xvfb.pid
                except (OSError, ValueError):
                    return False
            time.sleep(0.05)
        return False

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

    # --- registry ---------------------------------------------------------------------------

    def reg(self, *args, check=True):
        return subprocess.run(["wine", "reg", *args], env=self.env, capture_output=True, timeout=60, check=check)

    def reset_settings(self):
        self.reg("delete", SETTINGS_KEY, "/f", check=False)

    def set_number(self, name, value):
        data = (value & 0xFFFFFFFF).to_bytes(4, "little").hex()
        self.reg("add", SETTINGS_KEY, "/v", name, "/t", "REG_BINARY", "/d", data, "/f")

    def set_string(self, name, text):
        self.reg("add", SETTINGS_KEY, "/v", name, "/t", "REG_SZ", "/d", text, "/f")

    def settings(self):
        """Every value of the settings key as stored: name -> (type, value). Read with qvtool
        rather than reg.exe, which cannot print texts stored without a terminating zero."""
        out = subprocess.run(["wine", self.tool, "settings", "--utf8"], env=self.env, capture_output=True, timeout=60)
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

    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self.env, check=True, timeout=30)

    def screenshot(self, path):
        subprocess.run(["import", "-window", "root", path], env=self.env, check=True, timeout=60)
        return path


def pixel(png, x, y):
    """The (red, green, blue) of one pixel of a screenshot."""
    out = subprocess.run(["convert", png, "-format", f"%[fx:int(255*p{{{x},{y}}}.r)],%[fx:int(255*p{{{x},{y}}}.g)],"
                          f"%[fx:int(255*p{{{x},{y}}}.b)]", "info:"], capture_output=True, text=True, check=True)
    return tuple(int(v) for v in out.stdout.strip().split(","))


def crop(png, x, y, width, height):
    """The raw RGB bytes of a rectangle of a screenshot, for comparing two of them."""
    out = subprocess.run(["convert", png, "-crop", f"{width}x{height}+{x}+{y}", "-depth", "8", "rgb:-"],
                         capture_output=True, check=True)
    return out.stdout
