#!/usr/bin/env python3
"""Writes examples/*.txt in the program's format (Windows-1251, CR LF) from examples/src/."""
import os
import sys

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "examples")
for name in sorted(os.listdir(os.path.join(root, "src"))):
    with open(os.path.join(root, "src", name), encoding="utf-8") as f:
        lines = f.read().splitlines()
    data = "\r\n".join(lines).encode("cp1251") + b"\r\n"
    with open(os.path.join(root, name), "wb") as f:
        f.write(data)
    print(name, len(data), file=sys.stderr)
