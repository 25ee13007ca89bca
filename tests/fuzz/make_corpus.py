#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz harnesses into tests/fuzz/corpus/ (committed; run again
after changing it). Seeds are small valid and nearly valid inputs of each format; the
repository's own sample files are added to them at build time, not copied here."""
import io
import os
import struct
import zipfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, '..', '..')


def put(kind, name, data):
    d = os.path.join(HERE, 'corpus', kind)
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, name), 'wb') as f:
        f.write(data)


def zip_bytes(members, method=zipfile.ZIP_DEFLATED, comment=b''):
    b = io.BytesIO()
    with zipfile.ZipFile(b, 'w', method) as z:
        for n, d in members:
            z.writestr(zipfile.ZipInfo(n, (2024, 1, 1, 0, 0, 0)), d, compress_type=method)
        z.comment = comment
    return b.getvalue()


def bmp(w, h, bits, colours=None, top_down=False):
    n = colours if colours is not None else (1 << bits if bits <= 8 else 0)
    stride = ((w * bits + 31) // 32) * 4
    table = b''.join(struct.pack('<BBBB', 30 * i & 255, 20 * i & 255, 10 * i & 255, 0) for i in range(n))
    rows = bytes((x * 37 + y) & 255 for y in range(h) for x in range(stride))
    off = 54 + len(table)
    return (struct.pack('<2sIHHI', b'BM', off + len(rows), 0, 0, off) +
            struct.pack('<IiiHHIIiiII', 40, w, -h if top_down else h, 1, bits, 0, len(rows), 0, 0, n, 0) +
            table + rows)


text = b'[COMMON]\r\nFontSize=11\r\n' * 3
put('zip', 'deflated.qvs', zip_bytes([('a.qvd', text), ('b.bmp', bmp(5, 3, 8))]))
put('zip', 'stored-comment.qvs', zip_bytes([('a.txt', b'hello')], zipfile.ZIP_STORED, b'comment'))
put('zip', 'prefixed.qvs', b'MZ' + b'\0' * 62 + zip_bytes([('x', b'y' * 300)]))
put('zip', 'empty.qvs', zip_bytes([]))
put('zip', 'climb.qvs', zip_bytes([('../x', b'z')], zipfile.ZIP_STORED))
raw = zlib.compressobj(9, zlib.DEFLATED, -15)
put('bmp', 'bits1.bmp', bmp(9, 3, 1))
put('bmp', 'bits4.bmp', bmp(7, 2, 4))
put('bmp', 'bits8.bmp', bmp(6, 4, 8))
put('bmp', 'bits8-short-table.bmp', bmp(6, 4, 8, colours=3))
put('bmp', 'bits24-top-down.bmp', bmp(5, 5, 24, top_down=True))
put('bmp', 'ring.bmp', bmp(8, 8, 8, colours=2))


def rle_bmp(w, h, bits, block):
    n = 1 << bits
    table = b''.join(struct.pack('<BBBB', 30 * i & 255, 20 * i & 255, 10 * i & 255, 0) for i in range(n))
    off = 54 + len(table)
    return (struct.pack('<2sIHHI', b'BM', off + len(block), 0, 0, off) +
            struct.pack('<IiiHHIIiiII', 40, w, h, 1, bits, 1 if bits == 8 else 2, len(block), 0, 0, n, 0) +
            table + bytes(block))


# Run-length pictures: runs (one into the row's padding), a block of indices, a move, end of
# line and end of picture.
put('bmp', 'rle8.bmp', rle_bmp(6, 4, 8, [6, 1, 2, 9, 0, 0, 0, 3, 4, 5, 6, 0, 0, 0, 0, 2, 2, 1, 3, 7, 0, 1]))
put('bmp', 'rle4.bmp', rle_bmp(7, 3, 4, [7, 0x12, 0, 0, 0, 5, 0x34, 0x56, 0x70, 0, 0, 2, 1, 1, 2, 0xab, 0, 1]))
# The sample skins' descriptions and the English language file join the corpora at build time
# (tests/fuzz/CMakeLists.txt).
put('description', 'edge.qvd', b'[COMMON]\r\nMainWidth=4\r\nMainHeight=2\r\nAboutWidth=1\r\nAboutHeight=1\r\n'
    b'FontSize=9\r\nMainBitmap="a.bmp"\r\nAboutBitmap=a.bmp\r\nCursor=c.cur\r\n[COLORS]\r\nMainTextColor=300,0,0\r\n'
    b'[COORDINATES]\r\nHeaderRectangle=1000,1000,10000,10000\r\nExitFocusPoint=10;20\r\nRegionColor=1,0\r\n')

# Dates, language and write-back seeds as today's editors save them: UTF-8 with and without a
# BOM, UTF-16 both ways, LF and lone CR ends. The first byte of a write-back seed picks the
# lines it switches off.
sample = open(os.path.join(ROOT, 'examples', 'src', 'dates.txt'), encoding='utf-8').read()
english = open(os.path.join(ROOT, 'languages', 'english.lng'), 'rb').read().decode('cp1251')
for name, encoding, end in (('utf8-lf', 'utf-8', '\n'), ('utf8-bom-crlf', 'utf-8-sig', '\r\n'),
                            ('utf16le-cr', 'utf-16-le', '\r'), ('utf16be-lf', 'utf-16-be', '\n')):
    bom = '\ufeff' if encoding.startswith('utf-16') else ''
    dates = (bom + sample.replace('\n', end)).encode(encoding)
    put('dates', name + '.txt', b'\x05' + dates)
    put('language', name + '.lng', (bom + english.replace('\r\n', end)).encode(encoding))
    put('donemarks', name + '.txt', b'\x5a' + dates)
put('donemarks', 'cp1251-mixed.txt', b'\xff' + '1.1 а\r\n2.2 б\n3.3 в\r\r\n;4.4 г\r5.5'.encode('cp1251'))
