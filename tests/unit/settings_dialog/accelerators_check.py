#!/usr/bin/env python3
"""Every label and check box of every settings page has an Alt+letter of its own on its page,
in the Russian texts of the dialog script and in the English language file: exactly one "&"
before a letter in each text, no letter twice on a page, and as many on each page in both.
usage: accelerators_check.py SOURCE_DIR
"""
import os
import re
import sys

root = sys.argv[1]
failures = []

# The page templates of the script, in tab order, and the page of each language key: 21xx is
# the first page, 28xx the last. The file-list pages (25xx-27xx) hold a list and icon buttons
# only; 2501 and 2502 are the list's column titles.
PAGES = {'IDD_PAGE_MESSAGES': 0, 'IDD_PAGE_WINDOW': 1, 'IDD_PAGE_SOUNDS': 2, 'IDD_PAGE_SCROLLING': 3,
         'IDD_PAGE_OTHER': 7}
COLUMN_TITLES = {2501, 2502}
LABELS = re.compile(r'^\s*(AUTOCHECKBOX|CHECKBOX|LTEXT|RTEXT|CTEXT|GROUPBOX|AUTORADIOBUTTON)\s+"([^"]*)"')


def letter(where, text):
    """The accelerator letter of a text, lower case; a failure when there is not exactly one."""
    marks = [m.start() for m in re.finditer(r'&(?!&)', text.replace('&&', ''))]
    plain = text.replace('&&', '')
    if len(marks) != 1 or marks[0] + 1 >= len(plain) or not plain[marks[0] + 1].isalpha():
        failures.append('%s: "%s" needs exactly one & before a letter' % (where, text))
        return None
    return plain[marks[0] + 1].lower()


def check_page(where, texts):
    seen = {}
    for text in texts:
        key = letter(where, text)
        if key and key in seen:
            failures.append('%s: "%s" and "%s" share Alt+%s' % (where, seen[key], text, key))
        elif key:
            seen[key] = text


script = {}
page = None
for line in open(os.path.join(root, 'resources', 'dialogs', 'settings.rc'), encoding='utf-8'):
    start = re.match(r'^(\w+) DIALOG', line)
    if start:
        page = PAGES.get(start.group(1))
        if page is not None:
            script[page] = []
    elif page is not None:
        m = LABELS.match(line)
        if m:
            script[page].append(m.group(2))

english = {}
for line in open(os.path.join(root, 'languages', 'english.lng'), 'rb').read().decode('cp1251').splitlines():
    m = re.match(r'^(2[1-8]\d\d)=(.*)$', line)
    if m and int(m.group(1)) % 100 and int(m.group(1)) not in COLUMN_TITLES:
        english.setdefault(int(m.group(1)) // 100 - 21, []).append(m.group(2))

if sorted(script) != sorted(PAGES.values()):
    failures.append('the script holds pages %s' % sorted(script))
for index in sorted(set(script) | set(english)):
    check_page('settings.rc, page %d' % index, script.get(index, []))
    check_page('english.lng, page %d' % index, english.get(index, []))
    if len(script.get(index, [])) != len(english.get(index, [])):
        failures.append('page %d: %d texts in the script, %d in english.lng' %
                        (index, len(script.get(index, [])), len(english.get(index, []))))

for f in failures:
    print('FAIL', f)
print('%d pages, %d texts, %d failures' % (len(script), sum(map(len, script.values())), len(failures)))
sys.exit(1 if failures else 0)
