#!/usr/bin/env python3
"""Makes the skin archive fixtures with real archivers, into OUTPUT_DIR.

usage: make_archives.py OUTPUT_DIR SKIN_SOURCE_DIR

Every archive holds the same members: the sample skin's description, pictures and cursor, plus
'exact200000.bin' (200000 bytes: one whole extraction chunk) and 'notes.txt'. An archiver that is
not installed is skipped (its fixture is missing and its test is skipped). Broken archives are
made inside the tests by changing bytes of these.
"""
import os
import shutil
import subprocess
import sys
import struct
import zipfile
import zlib

out, source = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
work = os.path.join(out, 'members')
shutil.rmtree(work, ignore_errors=True)
os.makedirs(work)
# The skin's @2x pictures are left out, and so are their keys: the archives test the reader,
# and stay small.
members = sorted(n for n in os.listdir(source) if '@2x' not in n)
for name in members:
    with open(os.path.join(source, name), 'rb') as f:
        data = f.read()
    if name.endswith('.qvd'):
        data = b''.join(line for line in data.splitlines(True) if b'@2x=' not in line)
    with open(os.path.join(work, name), 'wb') as f:
        f.write(data)
with open(os.path.join(work, 'exact200000.bin'), 'wb') as f:
    f.write(bytes((i * 7 + i // 251) & 0xFF for i in range(200000)))
with open(os.path.join(work, 'notes.txt'), 'wb') as f:
    f.write(b'A skin made for the tests.\r\n' * 40)
names = sorted(os.listdir(work))


def run(name, argv, stdin=None):
    target = os.path.join(out, name)
    if os.path.exists(target):
        os.remove(target)
    if shutil.which(argv[0]) is None:
        print('skipping %s: %s is not installed' % (name, argv[0]))
        return
    subprocess.run(argv, cwd=work, check=True, stdin=stdin, stdout=subprocess.DEVNULL)


def run_to(name, argv):
    """Runs an archiver that writes to stdout through a pipe (so it streams with descriptors)."""
    if shutil.which(argv[0]) is None:
        print('skipping %s: %s is not installed' % (name, argv[0]))
        return
    p = subprocess.run(argv, cwd=work, check=True, stdout=subprocess.PIPE)
    with open(os.path.join(out, name), 'wb') as f:
        f.write(p.stdout)


run('zip-stored.qvs', ['zip', '-q', '-0', '-X', os.path.join(out, 'zip-stored.qvs')] + names)
run('zip-deflated.qvs', ['zip', '-q', '-9', '-X', os.path.join(out, 'zip-deflated.qvs')] + names)
run('zip-descriptors.qvs', ['zip', '-q', '-fd', '-X', os.path.join(out, 'zip-descriptors.qvs')] + names)
run_to('zip-streamed.qvs', ['zip', '-q', '-fz-', '-X', '-'] + names)
if shutil.which('zip'):
    # An archive comment of a few hundred bytes.
    target = os.path.join(out, 'zip-comment.qvs')
    shutil.copy(os.path.join(out, 'zip-deflated.qvs'), target)
    subprocess.run(['zip', '-q', '-z', target], input=b'Skin comment. ' * 30, check=True)
    # A stub glued in front, as a self-extractor has one; offsets are not adjusted.
    with open(os.path.join(out, 'zip-prefix-stub.qvs'), 'wb') as f:
        f.write(b'MZ' + b'\x90' * 4094)
        f.write(open(os.path.join(out, 'zip-deflated.qvs'), 'rb').read())
    # A member streamed from standard input: ZIP64 extensions in its local header.
    p = subprocess.run(['zip', '-q', '-', '-'], input=b'streamed member\r\n' * 100, stdout=subprocess.PIPE, check=True)
    open(os.path.join(out, 'zip64-stdin.qvs'), 'wb').write(p.stdout)
    # A bzip2 member (method 12).
    run('zip-bzip2.qvs', ['zip', '-q', '-Z', 'bzip2', '-X', os.path.join(out, 'zip-bzip2.qvs'), 'notes.txt'])
run('7z.qvs', ['7z', 'a', '-tzip', '-bd', '-mx=5', os.path.join(out, '7z.qvs')] + names)
run('bsdtar.qvs', ['bsdtar', '--format', 'zip', '-cf', os.path.join(out, 'bsdtar.qvs')] + names)

with zipfile.ZipFile(os.path.join(out, 'python.qvs'), 'w', zipfile.ZIP_DEFLATED) as z:
    for n in names:
        z.write(os.path.join(work, n), n)
with zipfile.ZipFile(os.path.join(out, 'python-empty.qvs'), 'w') as z:
    pass
# ZIP64: sizes of 0xFFFFFFFF in the local header and the real ones in a ZIP64 extra field.
with zipfile.ZipFile(os.path.join(out, 'python-zip64.qvs'), 'w', zipfile.ZIP_DEFLATED) as z:
    with z.open('notes.txt', 'w', force_zip64=True) as f:
        f.write(open(os.path.join(work, 'notes.txt'), 'rb').read())
# Member names the extraction must refuse; each archive holds the description first, then one
# hostile name, then a picture (which must not be written: the extraction stops).
hostile = {
    'slash': 'sub/evil.bmp', 'backslash': 'sub\\evil.bmp', 'dotdot': '..', 'climb': '../evil.bmp',
    'drive': 'C:evil.bmp', 'stream': 'about.bmp:hidden', 'device': 'NUL', 'device-ext': 'com1.txt',
    'trailing-dot': 'evil.', 'trailing-space': 'evil ', 'control': 'ev\x01il', 'wildcard': 'ev*il',
    'empty': '',
}
desc = [n for n in names if n.endswith('.qvd')][0]


def raw_archive(entries):
    """A stored archive written byte by byte, so that any name goes in exactly as given."""
    blob, central = b'', b''
    for raw, content in entries:
        crc = zlib.crc32(content)
        local = struct.pack('<IHHHHHIIIHH', 0x04034b50, 20, 0, 0, 0, 0x21, crc, len(content), len(content),
                            len(raw), 0)
        central += struct.pack('<IHHHHHHIIIHHHHHII', 0x02014b50, 20, 20, 0, 0, 0, 0x21, crc, len(content),
                               len(content), len(raw), 0, 0, 0, 0, 0x20, len(blob)) + raw
        blob += local + raw + content
    end = struct.pack('<IHHHHIIH', 0x06054b50, 0, 0, len(entries), len(entries), len(central), len(blob), 0)
    return blob + central + end


# Member names the extraction must refuse: the description first, then the hostile name, then
# notes.txt, which must not be written (the extraction stops at the hostile member).
hostile = {
    'slash': b'sub/evil.bmp', 'backslash': b'sub\\evil.bmp', 'dotdot': b'..', 'climb': b'../evil.bmp',
    'drive': b'C:evil.bmp', 'stream': b'about.bmp:hidden', 'device': b'NUL', 'device-ext': b'com1.txt',
    'trailing-dot': b'evil.', 'trailing-space': b'evil ', 'control': b'ev\x01il', 'wildcard': b'ev*il',
    'zero': b'ev\x00il.bmp', 'empty': b'',
}
description = open(os.path.join(work, desc), 'rb').read()
notes = open(os.path.join(work, 'notes.txt'), 'rb').read()
for tag, bad in hostile.items():
    with open(os.path.join(out, 'name-%s.qvs' % tag), 'wb') as f:
        f.write(raw_archive([(desc.encode(), description), (bad, b'should never be written'),
                             (b'notes.txt', notes)]))

# The sample skin's main picture saved run-length (RLE8) and plain by ImageMagick, as a paint
# program saves skins; the plain one is the reference for the decoded pixels.
for tag, compress in (('rle8', 'RLE'), ('plain8', 'None')):
    run('%s-convert.bmp' % tag, ['convert', os.path.join(work, 'daylight.bmp'), '-type', 'Palette',
                                 '-compress', compress, 'bmp3:' + os.path.join(out, '%s-convert.bmp' % tag)])
# The sample skin with its pictures saved run-length: the program reads it like the plain one.
if shutil.which('convert') and shutil.which('zip'):
    for picture in ('daylight.bmp', 'about.bmp'):
        subprocess.run(['convert', picture, '-type', 'Palette', '-compress', 'RLE', 'bmp3:' + picture], cwd=work,
                       check=True)
    run('rle-pictures.qvs', ['zip', '-q', '-9', '-X', os.path.join(out, 'rle-pictures.qvs')] +
        [n for n in names if n not in ('exact200000.bin', 'notes.txt')])
shutil.rmtree(work)
print('archives written to', out)
