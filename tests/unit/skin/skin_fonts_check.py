#!/usr/bin/env python3
"""The faces the shipped skins name, and their status fields. Every face (the built-in skin's
Arial, each sample description's FontFace) must have a free stand-in in tools/scripts/wine-fonts.txt
that is installed, and every date, weekday and time of every shipped language, drawn in that
font bold at the skin's FontSize, must fit the skin's StatusDateRectangle, StatusDayRectangle
and StatusTimeRectangle. Widths are measured with ImageMagick, which
renders with FreeType as Wine does; a margin of 3 pixels covers their differences in hinting.
usage: skin_fonts_check.py SOURCE_DIR
"""
import os
import shutil
import struct
import subprocess
import sys

root = sys.argv[1]
failures = []


def profile(path):
    """section -> key -> value, the first of each, as the description reader takes them."""
    sections, current = {}, None
    for raw in open(path, 'rb').read().decode('cp1251').splitlines():
        line = raw.strip()
        if line.startswith('[') and line.endswith(']'):
            current = sections.setdefault(line[1:-1].upper(), {})
        elif current is not None and '=' in line and not line.startswith(';'):
            key, value = line.split('=', 1)
            current.setdefault(key.strip().upper(), value.strip())
    return sections


fonts = {}
for line in open(os.path.join(root, 'tools', 'scripts', 'wine-fonts.txt'), encoding='utf-8'):
    line = line.strip()
    if line and not line.startswith('#'):
        face, family = line.split('=', 1)
        fonts[face] = family

# The built-in skin: Arial, FontSize and the status fields from its record.
record = struct.unpack('<116i', open(os.path.join(root, 'resources', 'assets', 'skin104.bin'), 'rb').read())
FIELDS = (('date', 336, 'STATUSDATERECTANGLE'), ('weekday', 320, 'STATUSDAYRECTANGLE'),
          ('time', 304, 'STATUSTIMERECTANGLE'))
skins = [('built-in', 'Arial', record[0], {field: record[at // 4:at // 4 + 4] for field, at, _ in FIELDS})]
for name in sorted(os.listdir(os.path.join(root, 'skins'))):
    qvd = os.path.join(root, 'skins', name, name + '.qvd')
    if not os.path.exists(qvd):
        continue
    p = profile(qvd)
    rects = {field: tuple(int(v) for v in p['COORDINATES'][key].split(',')) for field, _, key in FIELDS}
    skins.append((name, p['COMMON'].get('FONTFACE') or 'Arial', int(p['COMMON']['FONTSIZE']), rects))

# The dates as the clock draws them: "%d " month " %Y" in Russian; month " %d, " " %Y" with the
# English language file (its key 6300 is 1), two spaces before the year.
# strings.txt lines end in "name<TAB>text" (a language key may stand before the name).
russian = [l.split('\t')[-1] for l in open(os.path.join(root, 'resources', 'strings.txt'), encoding='utf-8')
           if l.startswith('28\t')][0].strip().split(',')
russian_days = [l.split('\t')[-1] for l in open(os.path.join(root, 'resources', 'strings.txt'), encoding='utf-8')
                if l.startswith('27\t')][0].strip()
english_keys = {}
for l in open(os.path.join(root, 'languages', 'english.lng'), 'rb').read().decode('cp1251').splitlines():
    if '=' in l:
        k, v = l.split('=', 1)
        english_keys[k.strip()] = v
english = [english_keys['60%02d' % m] for m in range(1, 13)]
assert english_keys.get('6300') == '1'
texts = {
    'date': ['28 %s 2026' % m for m in russian] + ['%s 28,  2026' % m for m in english],
    # The weekday field shows the two-letter Russian names, or the language file's 6101-6107.
    'weekday': [russian_days[i:i + 2] for i in range(0, 14, 2)] + [english_keys['61%02d' % d] for d in range(1, 8)],
    'time': ['%02d:%02d' % (h, m) for h in (0, 8, 20, 23) for m in (0, 8, 48, 59)],
}

for name, face, size, rect in skins:
    if face not in fonts:
        failures.append('%s names %s, which wine-fonts.txt does not give' % (name, face))

if not shutil.which('fc-match') or not shutil.which('convert'):
    print('fontconfig or ImageMagick missing: the fonts are not measured')
else:
    for name, face, size, rects in skins:
        family = fonts.get(face)
        if not family:
            continue
        out = subprocess.run(['fc-match', '-f', '%{family}\t%{file}', family + ':bold'], capture_output=True,
                             text=True).stdout
        families, path = out.split('\t', 1)
        if family not in families.split(','):
            failures.append('%s: %s for %s is not installed (fc-match gives %s)' % (name, family, face, families))
            continue
        for field, text in ((field, text) for field, _, _ in FIELDS for text in texts[field]):
            width = rects[field][2] - rects[field][0]
            drawn = int(subprocess.run(['convert', '-density', '72', '-font', path, '-pointsize', str(size),
                                        'label:' + text, '-trim', '-format', '%w', 'info:'],
                                       capture_output=True, text=True).stdout)
            if drawn + 3 > width:
                failures.append('%s: "%s" in %s %d px is %d pixels wide, its %s field %d' %
                                (name, text, family, size, drawn, field, width))

for f in failures:
    print('FAIL', f)
print('%d failures' % len(failures))
sys.exit(1 if failures else 0)
