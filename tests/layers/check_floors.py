#!/usr/bin/env python3
"""Checks every include of the program's folders against the floor order: a folder includes only
its own floor's folders and the floors below it, never one above; skin and language stand side
by side and include neither each other; the platform-free folders never include <windows.h>."""
import os
import re
import sys

# Floor of each top folder, from the ground up.
FLOORS = {
    "platform": 0,
    "text": 1, "resources": 1,
    "skin": 2, "language": 2,
    "engine": 3,
    "import": 4,
    "windows": 5,
    "app": 6,
    "tools": 7,
}
SIDE_BY_SIDE = {("skin", "language"), ("language", "skin")}
WIN32_HEADERS = re.compile(r'#\s*include\s*<(windows|windowsx|commctrl|commdlg|shellapi|shlobj|mmsystem|uxtheme)\.h>',
                           re.IGNORECASE)
INCLUDE = re.compile(r'#\s*include\s*"([^"]+)"')


def may_include_windows_h(path):
    # The adapters and window procedures (a win32/ folder) and the Windows-only qvtool commands.
    parts = path.split("/")
    return "win32" in parts[:-1] or parts[0] == "tools"


def check(root):
    problems = []
    for top in FLOORS:
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in files:
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")
                with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
                    text = f.read()
                for included in INCLUDE.findall(text):
                    target = included.split("/")[0]
                    if target not in FLOORS or target == top:
                        continue
                    if FLOORS[target] > FLOORS[top] or (top, target) in SIDE_BY_SIDE:
                        problems.append(f"{path}: includes {included} from a floor above or beside it")
                if WIN32_HEADERS.search(text) and not may_include_windows_h(path):
                    problems.append(f"{path}: a platform-free file includes a Windows header")
    return problems


def self_test():
    """The check itself must catch what it is for: a tree with one fault of each kind."""
    import tempfile
    faults = {
        "skin/Up.cpp": '#include "engine/ReminderCore.h"\n',          # a floor above
        "skin/Beside.cpp": '#include "language/TextTable.h"\n',      # beside
        "engine/Win.cpp": "#include <windows.h>\n",                  # Windows header
        "platform/Up.h": '#include "skin/SkinDescription.h"\n',      # a floor above
        "platform/Ids.cpp": '#include "resources/ResourceIds.h"\n',  # a floor above
    }
    fine = {
        "engine/Down.cpp": '#include "skin/SkinDescription.h"\n#include "text/Cp1251.h"\n',
        "platform/win32/Adapter.cpp": "#include <windows.h>\n",
        "app/win32/Window.cpp": '#include <windows.h>\n#include "windows/about/AboutLayout.h"\n',
    }
    with tempfile.TemporaryDirectory() as root:
        for path, text in {**faults, **fine}.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as f:
                f.write(text)
        found = sorted(p.split(":")[0] for p in check(root))
    if found != sorted(faults):
        print(f"self-test: expected faults in {sorted(faults)}, found {found}")
        return 1
    return 0


def main():
    if sys.argv[1:] == ["--self-test"]:
        return self_test()
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    problems = check(os.path.abspath(root))
    for p in problems:
        print(p)
    print(f"{len(problems)} include(s) against the floor order")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
