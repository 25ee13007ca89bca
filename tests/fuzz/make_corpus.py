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

# Cursor files: one of the skins' own cut short, and an animated one with its header and frames
# (the skins' cursors themselves join the corpus at build time).
static = open(os.path.join(ROOT, 'skins', 'pebble', 'quill.cur'), 'rb').read()
put('cursor', 'cut.cur', static[:len(static) // 2])


def chunk(kind, data):
    return kind + struct.pack('<I', len(data)) + data + b'\0' * (len(data) & 1)


anih = struct.pack('<9I', 36, 2, 2, 0, 0, 0, 0, 10, 1)
frames = b'fram' + chunk(b'icon', static) + chunk(b'icon', static)
ani = b'ACON' + chunk(b'anih', anih) + chunk(b'LIST', frames)
put('cursor', 'two-frames.ani', b'RIFF' + struct.pack('<I', len(ani)) + ani)
put('cursor', 'no-header.ani', b'RIFF' + struct.pack('<I', 12) + b'ACON' + chunk(b'LIST', b'fram'))


def sized(data):
    """A length-prefixed string as the harnesses' byte reader takes it (Sized with a limit
    above 256: two little-endian bytes)."""
    return struct.pack('<H', len(data)) + data


dates = open(os.path.join(ROOT, 'examples', 'dates.txt'), 'rb').read()[:4000]
# Query: the dates file, then a payload naming a usable skin, one with /daily, one cut by its
# declared size, a null record, and every query code.
query = sized(dates)
query += b'\1' + sized(b'"C:\\skins\\good.qvs"') + struct.pack('<H', 100)
query += b'\1' + sized(b'C:\\x.qvs /daily') + struct.pack('<H', 100)
query += b'\1' + sized(b'C:\\skins\\good.qvs\0tail') + struct.pack('<H', 7)
query += b'\1' + sized(b'abc') + struct.pack('<H', 0xFFFF)
query += b''.join(b'\0' + bytes([c]) for c in range(9))
put('query', 'all-codes', query)
put('query', 'refresh-many', sized(dates) + b'\0\5' * 40)


# Settings: the key opens, then each value answered in the order the core asks for them.
def answer(kind, data):
    shape = 8 * kind + 2  # present, short
    return bytes([shape]) + sized(data)


def number(n):
    return answer(2, struct.pack('<I', n & 0xFFFFFFFF))


settings = b'\0' + b''.join(number(n) for n in (1, 0, 1, 0))
settings += answer(1, b'C:\\QV\\quilvesp.exe')
settings += answer(1, b'1') + answer(1, b'C:\\QV\\english.lng') + answer(1, b'C:\\skins\\a.qvs')
settings += answer(1, b'C:\\d.wav') + answer(1, b'C:\\e.wav')
settings += b''.join(number(n) for n in (-5, 70000, 7, 1, 1, 0, 0, 1, 1, 0, 1, 1, 0, -1, 1000, -3, 9))
settings += b''.join(answer(1, b'C:\\dates%d.txt' % k) for k in range(3)) + b'\0'
settings += answer(1, b'C:\\events.txt') + b'\0' + answer(1, b'C:\\aph.txt') + b'\0'
put('settings', 'stored', settings)
put('settings', 'wrong-kinds', b'\0' + b''.join(bytes([8 * (k % 4) + 1 + k % 7]) + sized(b'\xff' * (k * 37 % 300))
                                                for k in range(60)))

# Aphorisms: a run position, steps, which files are listed, then the files.
aphorisms = open(os.path.join(ROOT, 'examples', 'aphorisms.txt'), 'rb').read()[:2000]
put('aphorisms', 'examples', struct.pack('<I', 40) + b'\x40\x07' + sized(aphorisms) + sized(b';only\r\n\r\n') + b'x\r\ny')
put('aphorisms', 'far-position', struct.pack('<i', -7) + b'\xff\x07' + sized(b'a\r\n;b\r\nc') + sized(b'') + b'\r\n')
put('aphorisms', 'comments-only', struct.pack('<I', 3) + b'\x10\x01' + sized(b';a\r\n;b\r\n'))

# Panes: glyph widths, shape, line height and rectangle, then a composed or a raw pane.
surface = b'\x08' + b' \x04W\x0a\r\x00\n\x00'
rect = b'\x14\x0a' + struct.pack('<HH', 300, 80)
put('pane', 'composed', surface + b'\x00\x0c' + rect + b'\x03' + sized(dates) + b'\x01\x10\x02\x40\x03\x21\x00\x07')
raw = b'+Today <here>\r\n-Done\r\nplain words that wrap around\r\n\r\nlast'
put('pane', 'raw-links', surface + b'\x03\x0c' + rect + sized(raw) + b'\x03\x07\x05' + sized(b'http://a')[:1] + b'\x08http://a'
    + b'\x02\x09\x05' + b'\x02' + b'\xff' * 24 + b'\x01\x00\x02\x03' + b'\x01\x80\x01\x20\x02\x10\x00\x00\x00\x05')
put('pane', 'zero-widths', b'\x00' + b'\x00' * 8 + b'\x02\x05' + rect + sized(raw) + b'\x00\x00' + b'\x01\xf0' * 10)

# Write-back: two files, today lines picked among their lines (some switched off), edits.
file_a = b'1.01 New Year\r\n;10.11 commented\r\n10.11 birthday\r\n10.11 second\r\n'
file_b = b'10.11 event\r\n10.11 last'
entries = bytes([0x80, 2, 0x80, 3, 0x81, 1, 0x00, 1, 0x06, 0])
put('writeback', 'marks', sized(file_a) + sized(file_b) + bytes([5]) + entries + b'\0' + b'\0' * 2)
put('writeback', 'edited', sized(file_a) + sized(file_b) + bytes([3]) + entries[:6] + b'\0'
    + b'\x02\x00\x05\x00\x01\x00' + b'\x01\x01\x00\x08')
put('writeback', 'lf-only', sized(file_a.replace(b'\r\n', b'\n')) + sized(b'') + bytes([2, 0x80, 2, 0x80, 1]) + b'\0')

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

# A portable copy's settings file: as the program writes it, in UTF-8 with a BOM, and with lines
# that do not read.
ini = ('; QUILLET! vespera\r\n[Settings]\r\nLocation=D:\\Переносная\\quilvesp.exe\r\nInformBefore=hex:21,00,00,00\r\n'
       'Speed=dword:00000002\r\nSkin=str: x \r\nDatesFile001=D:\\d.txt\r\nDatesFile003=D:\\gap.txt\r\n'
       'Lines=hex(1):61,0d,0a\r\n')
put('ini', 'written', ini.encode('cp1251'))
put('ini', 'utf8-bom-lf', ('\ufeff' + ini.replace('\r\n', '\n')).encode('utf-8'))
put('ini', 'broken', b'Speed=hex:1,,2\r\nExitDelay=dword:123456789\r\n=x\r\nSkin=hex(1\r\n\xff\xfeInformBefore=hex:ff,ff,ff,7f')

# Today's notification's record: the day (0: the record's, 1: the next), the number of today's
# lines and each line with its length, then the stored record.
put('notice', 'same-day', b'\x00\x02\x04Anna\x05Boris' + b'20011110:1a2b3c4d,ffffffff')
put('notice', 'next-day', b'\x01\x01\x04Anna' + b'20011110:' + b','.join(b'%x' % (k * 2654435761 % 2**32) for k in range(40)))
put('notice', 'broken', b'\x00\x03\x01A\x01B\x01C' + b'2001111:zz,,')
