#!/usr/bin/env python3
"""Packs a skin folder's files into a .qvs archive (deflated, fixed timestamps, sorted names).

usage: pack_skin.py OUTPUT.qvs FILE...
"""
import os
import sys
import zipfile


def main():
    out, files = sys.argv[1], sorted(sys.argv[2:], key=os.path.basename)
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    with zipfile.ZipFile(out + '.tmp', 'w', zipfile.ZIP_DEFLATED) as z:
        for path in files:
            info = zipfile.ZipInfo(os.path.basename(path), date_time=(2024, 1, 1, 12, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0x20  # archive attribute, as Windows tools write it
            with open(path, 'rb') as f:
                z.writestr(info, f.read())
    os.replace(out + '.tmp', out)


if __name__ == '__main__':
    main()
