#!/usr/bin/env python3
"""The Windows programs stand alone: they import nothing but the system's own DLLs. With --late
DLL,..., the programs that follow must not import those at all: the program finds them at first
use, so that a start does not load them (each costs the resident program a megabyte or so)."""
import subprocess
import sys

SYSTEM = {"advapi32.dll", "comctl32.dll", "comdlg32.dll", "gdi32.dll", "kernel32.dll", "msvcrt.dll",
          "ole32.dll", "oleaut32.dll", "shell32.dll", "user32.dll", "uxtheme.dll", "winmm.dll", "uuid.dll"}


def imports(exe):
    out = subprocess.run(["i686-w64-mingw32-objdump", "-p", exe], capture_output=True, text=True, check=True).stdout
    return [line.split(":", 1)[1].strip() for line in out.splitlines() if "DLL Name:" in line]


def main():
    failed = checked = 0
    late = set()
    args = sys.argv[1:]
    while args:
        if args[0] == "--late":
            late = {dll.lower() for dll in args[1].split(",")}
            args = args[2:]
            continue
        exe, args = args[0], args[1:]
        found = [dll.lower() for dll in imports(exe)]
        wrong = [dll for dll in found if dll not in SYSTEM] + [f"{dll} (bound at first use)" for dll in found
                                                              if dll in late]
        print(f"{exe}: {'only system DLLs' if not wrong else 'imports ' + ', '.join(wrong)}")
        failed += bool(wrong)
        checked += 1
    print(f"imports: {checked - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
