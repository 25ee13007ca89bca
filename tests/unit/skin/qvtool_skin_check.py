#!/usr/bin/env python3
"""Runs `qvtool skin` on the sample skins and on broken copies, and checks the exit code and the
problem it names. usage: qvtool_skin_check.py [--wine] QVTOOL SAMPLE_SKIN_DIR FIXTURE_DIR SKIN_SOURCE_DIR
With --wine the Windows qvtool.exe runs under Wine (the environment names the prefix): both
builds must give the same verdict, the program's.
"""
import os
import struct
import subprocess
import sys
import tempfile
import zipfile

args = sys.argv[1:]
runner = []
if args and args[0] == '--wine':
    runner, args = ['wine'], args[1:]
qvtool, samples, fixtures, sources = args[:4]
failures = []


def check(label, path, code, needle, absent=None):
    p = subprocess.run(runner + [qvtool, 'skin', path], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    out = p.stdout.decode('cp1251') + p.stderr.decode('cp1251')
    if p.returncode != code or needle not in out:
        failures.append('%s: exit %d (want %d), %r %s in:\n%s' % (label, p.returncode, code, needle,
                                                                 'missing' if needle not in out else 'found', out))
    if absent and absent in out:
        failures.append('%s: %r found in:\n%s' % (label, absent, out))


def patched(data, name, change):
    path = os.path.join(tmp, name)
    with open(path, 'wb') as f:
        f.write(change(bytearray(data)))
    return path


def skin_zip(name, edit_description=None, drop=(), extra=(), edit_cursor=None):
    path = os.path.join(tmp, name)
    src = os.path.join(sources, 'daylight')
    with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED) as z:
        for f in sorted(os.listdir(src)):
            if f in drop:
                continue
            data = open(os.path.join(src, f), 'rb').read()
            if f.endswith('.qvd') and edit_description:
                data = edit_description(data)
            if f.endswith('.cur') and edit_cursor:
                data = edit_cursor(bytearray(data))
            z.writestr(f, data)
        for f, data in extra:
            z.writestr(f, data)
    return path


with tempfile.TemporaryDirectory() as tmp:
    daylight = os.path.join(samples, 'Daylight.qvs')
    check('Daylight', daylight, 0, 'result: the program uses this skin')
    check('Daylight fields', daylight, 0, 'DatesRectangle           15,62,382,149')
    check('Pebble', os.path.join(samples, 'Pebble.qvs'), 0, 'closed')
    check('Pebble cursor', os.path.join(samples, 'Pebble.qvs'), 0, 'quill.cur: static cursor')
    if os.path.exists(os.path.join(fixtures, 'rle-pictures.qvs')):
        check('run-length pictures', os.path.join(fixtures, 'rle-pictures.qvs'), 0, 'result: the program uses this skin',
              absent='does not load')
    good = open(os.path.join(fixtures, 'zip-stored.qvs'), 'rb').read()
    end = good.rfind(b'PK\x05\x06')
    cd = struct.unpack_from('<I', good, end + 16)[0]

    check('truncated', patched(good, 'truncated.qvs', lambda d: d[:len(d) // 2]), 1, 'bad archive')

    def crc(d):
        d[cd + 16] ^= 1  # the first member's CRC, in the central record and in its local header
        d[14] ^= 1
        return d
    check('CRC', patched(good, 'crc.qvs', crc), 1, 'CRC-32 mismatch')
    check('not an archive', patched(b'just text\r\n' * 50, 'text.qvs', lambda d: d), 1, 'bad archive')
    check('missing file', os.path.join(tmp, 'none.qvs'), 1, 'cannot read')
    check('no entries', os.path.join(fixtures, 'python-empty.qvs'), 1, 'bad archive')
    check('bzip2', os.path.join(fixtures, 'zip-bzip2.qvs'), 1, 'bad archive')
    check('ZIP64', os.path.join(fixtures, 'python-zip64.qvs'), 1, 'bad archive')
    check('name climbs', os.path.join(fixtures, 'name-climb.qvs'), 1, '"../evil.bmp" refused')
    check('device name', os.path.join(fixtures, 'name-device.qvs'), 1, '"NUL" refused')
    check('no description', skin_zip('nodesc.qvs', drop=('daylight.qvd',)), 1, 'no description')
    check('missing colour', skin_zip('nocolour.qvs', lambda d: d.replace(b'MainTextColor=', b'Main=')), 1,
          'COLORS/MainTextColor is missing')
    check('semicolon point', skin_zip('semi.qvs', lambda d: d.replace(b'ExitFocusPoint=400,96',
                                                                      b'ExitFocusPoint=400;96')), 1,
          'COORDINATES/ExitFocusPoint is malformed')
    check('zero size', skin_zip('zero.qvs', lambda d: d.replace(b'FontSize=11', b'FontSize=0')), 1,
          'COMMON/FontSize is 0')
    check('no cursor', skin_zip('nocursor.qvs', drop=('pointer.cur',)), 1, 'Cursor "pointer.cur" does not load')
    # Cursors laid out as cursors whose image the system refuses (or, for a header of another
    # size, reads past): pointer.cur's information header is at byte 22.
    check('compressed cursor image', skin_zip('curcompressed.qvs', edit_cursor=lambda d: d[:38] + b'\7' + d[39:]), 1,
          'Cursor "pointer.cur" does not load: compressed cursor image')
    check('PNG cursor image', skin_zip('curpng.qvs', edit_cursor=lambda d: d[:22] + b'\x89PNG\r\n\x1a\n' + d[30:]), 1,
          'the program falls back to the built-in skin')
    check('core-header cursor image', skin_zip('curcore.qvs', edit_cursor=lambda d: d[:22] + b'\x0c' + d[23:]), 1,
          'the program falls back to the built-in skin')
    # Two descriptions: the program reads the first by name, whatever order the folder lists.
    broken = open(os.path.join(sources, 'daylight', 'daylight.qvd'), 'rb').read().replace(b'FontSize=11', b'FontSize=0')
    check('broken description first', skin_zip('twofirst.qvs', extra=(('a-broken.qvd', broken),)), 1,
          '2 descriptions in the archive; the program reads "a-broken.qvd" only')
    check('broken description second', skin_zip('twosecond.qvs', extra=(('z-broken.qvd', broken),)), 0,
          'the program uses this skin')
    # A window of a negative size cannot be seen: the built-in skin is used.
    check('negative width', skin_zip('negative.qvs', lambda d: d.replace(b'MainWidth=400', b'MainWidth=-400')), 1,
          'COMMON/MainWidth is -400')
    check('broken picture', skin_zip('badbmp.qvs', lambda d: d.replace(b'MainBitmap=daylight.bmp',
                                                                       b'MainBitmap=pointer.cur')), 0,
          'warning: MainBitmap "pointer.cur" does not load')

for f in failures:
    print('FAIL', f)
print('%d failures' % len(failures))
sys.exit(1 if failures else 0)
