#!/usr/bin/env python3
"""The Windows programs stand alone: they import nothing but the system's own DLLs."""
import subprocess
import sys

SYSTEM = {"advapi32.dll", "comctl32.dll", "comdlg32.dll", "gdi32.dll", "kernel32.dll", "msvcrt.dll",
          "ole32.dll", "oleaut32.dll", "shell32.dll", "user32.dll", "uxtheme.dll", "winmm.dll", "uuid.dll"}


def imports(exe):
    out = subprocess.run(["i686-w64-mingw32-objdump", "-p", exe], capture_output=True, text=True, check=True).stdout
    return [line.split(":", 1)[1].strip() for line in out.splitlines() if "DLL Name:" in line]


def main():
    failed = 0
    for exe in sys.argv[1:]:
        foreign = [dll for dll in imports(exe) if dll.lower() not in SYSTEM]
        print(f"{exe}: {'only system DLLs' if not foreign else 'imports ' + ', '.join(foreign)}")
        failed += bool(foreign)
    print(f"imports: {len(sys.argv) - 1 - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
