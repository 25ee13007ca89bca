#!/usr/bin/env python3
"""The README's table of stored settings, made from engine/Settings.def.

settings_table.py DEF README          rewrites the table between the README's markers
settings_table.py --check DEF README  exit 1 when the README's table is not the one DEF makes
settings_table.py --print DEF...      prints the table the rows of the DEF files make, in order
"""
import os
import re
import sys

BEGIN = "<!-- settings table: made by tools/scripts/settings_table.py from engine/Settings.def -->"
END = "<!-- end of the settings table -->"

# The arguments of each kind's row, by name, as engine/Settings.def describes them.
FIELDS = {
    "QV_SWITCH": ["name", "default", "page", "control", "key", "meaning"],
    "QV_NUMBER": ["name", "default", "min", "max", "page", "control", "spin", "spinMax", "label", "key", "meaning"],
    "QV_TEXT": ["name", "page", "control", "label", "key", "meaning"],
    "QV_CHOICE": ["name", "type", "default", "last", "page", "control", "meaning"],
}


def read_rows(text):
    """The rows of the table, in order: dicts of the row's arguments and its kind."""
    # Comments and preprocessor lines are no rows (the test build's hook among them).
    text = "\n".join(line for line in text.splitlines()
                     if not line.lstrip().startswith(("//", "#")))
    rows = []
    for m in re.finditer(r"\b(QV_SWITCH|QV_NUMBER|QV_TEXT|QV_CHOICE)\((.*?)\"((?:[^\"\\]|\\.)*)\"\s*\)", text, re.S):
        args = [a.strip() for a in m.group(2).split(",")][:-1] + [m.group(3)]
        fields = FIELDS[m.group(1)]
        if len(args) != len(fields):
            sys.exit(f"settings_table: a {m.group(1)} row needs {len(fields)} arguments: {m.group(0)!r}")
        row = dict(zip(fields, args))
        row["kind"] = m.group(1)
        rows.append(row)
    return rows


def enumerators(header):
    """{type: {enumerator: number}} of the enum classes that engine/Settings.h declares."""
    types = {}
    for m in re.finditer(r"enum class (\w+) : int \{([^}]*)\}", header):
        types[m.group(1)] = {n.strip(): int(v) for n, v in re.findall(r"(\w+) = (-?\d+)", m.group(2))}
    return types


def markdown(rows, types):
    lines = ["| Value | Kind | Default | Read as | Meaning |", "|---|---|---|---|---|"]
    for r in rows:
        if r["kind"] == "QV_SWITCH":
            kind, default, read = "switch", "1" if r["default"] == "true" else "0", "0 or 1"
        elif r["kind"] == "QV_NUMBER":
            kind, default = "number", r["default"]
            read = "as stored" if r["min"] == r["max"] == "0" else f"{r['min']} to {r['max']}"
        elif r["kind"] == "QV_CHOICE":
            numbers = types[r["type"]]
            kind = "choice (" + ", ".join(f"{v} {n}" for n, v in sorted(numbers.items(), key=lambda e: e[1])) + ")"
            default, read = str(numbers[r["default"]]), f"0 to {numbers[r['last']]}"
        else:
            kind, default, read = "text", "empty", "as stored"
        lines.append(f"| `{r['name']}` | {kind} | {default} | {read} | {r['meaning']} |")
    return "\n".join(lines)


def settings_types(def_path):
    """The enums of the Settings.h beside the table's file."""
    with open(os.path.join(os.path.dirname(os.path.abspath(def_path)), "Settings.h"), encoding="utf-8") as f:
        return enumerators(f.read())


def with_table(readme, table):
    start, end = readme.find(BEGIN), readme.find(END)
    if start < 0 or end < start:
        sys.exit("settings_table: the README has no settings table markers")
    return readme[:start + len(BEGIN)] + "\n" + table + "\n" + readme[end:]


def main(argv):
    if argv[:1] == ["--print"]:
        rows = []
        for path in argv[1:]:
            with open(path, encoding="utf-8") as f:
                rows += read_rows(f.read())
        print(markdown(rows, settings_types(argv[1])))
        return 0
    check = argv[:1] == ["--check"]
    if check:
        argv = argv[1:]
    if len(argv) != 2:
        sys.exit(__doc__)
    with open(argv[0], encoding="utf-8") as f:
        table = markdown(read_rows(f.read()), settings_types(argv[0]))
    with open(argv[1], encoding="utf-8") as f:
        readme = f.read()
    made = with_table(readme, table)
    if check:
        if made != readme:
            print(f"{argv[1]}: the settings table differs from {argv[0]}; run tools/scripts/settings_table.py "
                  f"{argv[0]} {argv[1]}", file=sys.stderr)
            return 1
        return 0
    if made != readme:
        with open(argv[1], "w", encoding="utf-8") as f:
            f.write(made)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
