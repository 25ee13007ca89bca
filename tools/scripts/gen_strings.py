#!/usr/bin/env python3
"""Turns resources/strings.txt into the Windows string table (.rc, Windows-1251), the native
build's table (C++ with the same Windows-1251 bytes) and the header that names every number."""
import os
import re
import sys


def read_table(path):
    """{number: (name, text, key)}, key 0 for a text no language file replaces"""
    table, names, keys = {}, set(), set()
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            parts = line.split("\t", 3)
            if len(parts) == 4 and re.fullmatch(r"\d{4}", parts[1]):
                key = int(parts.pop(1))
            else:
                parts, key = line.split("\t", 2), 0
            if len(parts) != 3 or not parts[0].isdigit() or not re.fullmatch(r"[A-Z][A-Za-z0-9]*", parts[1]):
                sys.exit(f"{path}:{number}: expected 'number<TAB>[key<TAB>]Name<TAB>text'")
            ident, name, text = int(parts[0]), parts[1], parts[2]
            if ident in table:
                sys.exit(f"{path}:{number}: string {ident} given twice")
            if name in names:
                sys.exit(f"{path}:{number}: name {name} given twice")
            if key and key in keys:
                sys.exit(f"{path}:{number}: language key {key} given twice")
            names.add(name)
            keys.add(key)
            table[ident] = (name, unescape(text, path, number), key)
    return table


def write_if_changed(out, text):
    """Writes text to out unless out already holds it: the header of the names is included by
    many sources, and a new text with no new name must not make them all compile again."""
    try:
        with open(out, encoding="ascii", newline="") as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    with open(out, "w", encoding="ascii", newline="") as f:
        f.write(text)


def write_ids(table, out):
    lines = ["// Generated from resources/strings.txt; do not edit.\n",
             "// The numbers of the built-in texts and the keys of a language file that replace them, by\n"
             "// name.\n#pragma once\n\nnamespace qv {\n\n",
             "enum StringId : int {\n"]
    for k, (name, _, _) in sorted(table.items()):
        lines.append(f"  kString{name} = {k},\n")
    lines.append("};\n\nenum LanguageKey : int {\n")
    keyed = [(k, name, key) for k, (name, _, key) in sorted(table.items()) if key]
    for _, name, key in keyed:
        lines.append(f"  kKey{name} = {key},\n")
    lines.append("};\n\n// The language key that replaces built-in text id, or 0 when none does.\n")
    lines.append("constexpr int LanguageKeyOf(int id) {\n  switch (id) {\n")
    for _, name, _ in keyed:
        lines.append(f"    case kString{name}:\n      return kKey{name};\n")
    lines.append("    default:\n      return 0;\n  }\n}\n\n}  // namespace qv\n")
    write_if_changed(out, "".join(lines))


def unescape(text, path, number):
    out, i = [], 0
    while i < len(text):
        c = text[i]
        if c == "\\" and i + 1 < len(text):
            nxt = text[i + 1]
            mapped = {"n": "\n", "t": "\t", "\\": "\\"}.get(nxt)
            if mapped is None:
                sys.exit(f"{path}:{number}: unknown escape \\{nxt}")
            out.append(mapped)
            i += 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def rc_literal(data):
    parts = []
    for b in data:
        if b == 0x22:
            parts.append('""')
        elif b == 0x5C:
            parts.append("\\\\")
        elif b == 0x0A:
            parts.append("\\n")
        elif b == 0x09:
            parts.append("\\t")
        else:
            parts.append(chr(b) if b < 0x80 else None)
            if parts[-1] is None:
                parts[-1] = bytes([b]).decode("cp1251")
    return '"' + "".join(parts) + '"'


def cpp_literal(data):
    return '"' + "".join(f"\\x{b:02x}" for b in data) + '"'


def convert(src, out, parts=()):
    """Re-encodes a UTF-8 resource script as Windows-1251 with CR LF ends; the scripts in
    parts (the dialogs of the companion windows) follow it in the order given."""
    with open(src, encoding="utf-8") as f:
        text = f.read()
    for part in parts:
        with open(part, encoding="utf-8") as f:
            text += "\n// " + os.path.basename(part) + "\n" + f.read()
    with open(out, "w", encoding="cp1251", newline="\r\n") as f:
        f.write(text)


def main():
    if sys.argv[1] == "--convert":
        convert(sys.argv[2], sys.argv[3], sorted(sys.argv[4:]))
        return
    src, rc_out, cpp_out, ids_out = sys.argv[1:5]
    table = read_table(src)
    write_ids(table, ids_out)
    encoded = {k: text.encode("cp1251") for k, (_, text, _) in sorted(table.items())}
    with open(rc_out, "w", encoding="cp1251", newline="\r\n") as f:
        f.write("// Generated from resources/strings.txt; do not edit.\n")
        f.write("#pragma code_page(1251)\nSTRINGTABLE\nBEGIN\n")
        for k, v in encoded.items():
            f.write(f"  {k}, {rc_literal(v)}\n")
        f.write("END\n")
    with open(cpp_out, "w", encoding="ascii") as f:
        f.write("// Generated from resources/strings.txt; do not edit.\n")
        f.write('#include "resources/BuiltinStrings.h"\n\nnamespace qv {\n\n')
        f.write("const BuiltinString kBuiltinStrings[] = {\n")
        for k, v in encoded.items():
            f.write(f"    {{{k}, {cpp_literal(v)}, {len(v)}}},\n")
        f.write("};\n\nconst int kBuiltinStringCount = sizeof(kBuiltinStrings) / sizeof(kBuiltinStrings[0]);\n\n")
        f.write("}  // namespace qv\n")


if __name__ == "__main__":
    main()
