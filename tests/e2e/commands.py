"""Sends the main window a menu command, as its menu would, through a tiny Windows program
built once per run: the popup menu itself is too timing-dependent to drive with keys under Xvfb."""
import os
import shutil
import subprocess

from context import ENV_REF as E

POST_COMMAND_C = r"""
#include <windows.h>
#include <stdlib.h>
int main(int argc, char** argv) {
  HWND window = FindWindowA(NULL, "Afx Q!v");
  if (!window || argc < 2) return 1;
  return PostMessageA(window, WM_COMMAND, (WPARAM)atoi(argv[1]), 0) ? 0 : 2;
}
"""
COMPILER = "i686-w64-mingw32-gcc"


def available():
    return shutil.which(COMPILER) is not None


def post_command(command):
    """Posts WM_COMMAND with the command number; True when the main window was found."""
    helper = os.path.join(E.env.root, "post_command.exe")
    if not os.path.exists(helper):
        source = os.path.join(E.env.root, "post_command.c")
        with open(source, "w") as f:
            f.write(POST_COMMAND_C)
        subprocess.run([COMPILER, "-O2", "-o", helper, source], check=True, timeout=120)
    return subprocess.run(["wine", helper, str(command)], env=E.env.env, timeout=60).returncode == 0
