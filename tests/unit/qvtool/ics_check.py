#!/usr/bin/python3
"""qvtool ics read back by independent readers: the events, expanded with icalendar and
dateutil's rrulestr, equal day by day the today lines that qvtool list gives for each day of the
range; the file opens in vobject without warnings; folding and escaping round-trip; identifiers
are stable; bad options exit 2.   usage: ics_check.py QVTOOL"""
import datetime
import os
import subprocess
import sys
import tempfile
import unittest
import warnings

import icalendar
import vobject
from dateutil.rrule import rrulestr

QVTOOL = None
EXAMPLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "examples")
TODAY_PREFIX = "+Сегодня "

# Entry forms: every date form and rule kind, a range crossing two year ends and a 29 February.
FORMS = [
    "25.12 Рождество",
    "1.01 Новый год",
    "31.12 Канун",
    "29.02 Високосный",
    "28.02 Конец февраля",
    "15.03.1970 Иван",
    "29.02.1992 Лео",
    "15 Зарплата",
    "31 Последнее число",
    "13Пт Пятница 13-е",
    "Пн Планёрка",
    "Пн1 Отчёт",
    "Ср3 Третья среда",
    "Вс5.03 Летнее время",
    "Вс5.12 Последнее воскресенье года",
    "Сб5 Последняя суббота",
    "Вс.03 Прогулка",
    "Пасха+49 Троица",
    "Пасха Пасха",
    "Easter-2 Good Friday",
    "12.04 <link=https://example.org/a?b=1,2;c>Космос</link> день",
    "10.11.01 Двузначный год",
]
FROM = datetime.date(2027, 12, 1)
DAYS = 460


def run(*args, check=True):
    p = subprocess.run([QVTOOL, *args], capture_output=True)
    if check and p.returncode != 0:
        raise AssertionError(f"qvtool {' '.join(args)}: exit {p.returncode}: {p.stderr.decode(errors='replace')}")
    return p


def write_file(folder, name, lines, encoding="cp1251", end="\r\n"):
    path = os.path.join(folder, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write((end.join(lines) + end).encode(encoding))
    return path


def export(path, *options):
    return run("ics", "--from", FROM.isoformat(), "--days", str(DAYS), *options, path).stdout


def expand(ics_bytes):
    """(summary, date) pairs of every occurrence in the range, by icalendar and dateutil."""
    calendar = icalendar.Calendar.from_ical(ics_bytes)
    last = FROM + datetime.timedelta(days=DAYS - 1)
    pairs = []
    for event in calendar.walk("VEVENT"):
        start = event.decoded("DTSTART")
        summary = str(event.get("SUMMARY"))
        if "RRULE" in event:
            rule = event["RRULE"].to_ical().decode()
            days = rrulestr(rule, dtstart=datetime.datetime.combine(start, datetime.time()))
            for d in days:
                if d.date() > last:
                    break
                pairs.append((summary, d.date()))
        else:
            pairs.append((summary, start))
    return sorted(pairs)


def engine_today_lines(path, *options):
    """(text, date) of every today line qvtool list shows on each day of the range."""
    pairs = []
    for n in range(DAYS):
        day = FROM + datetime.timedelta(days=n)
        out = run("list", "--utf8", "--date", day.isoformat(), "--period", "0", "--no-yesterday", *options,
                  path).stdout.decode("utf-8")
        for line in out.splitlines():
            if line.startswith(TODAY_PREFIX):
                pairs.append((line[len(TODAY_PREFIX):], day))
    return sorted(pairs)


class IcsExport(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="qv-ics-")

    def tearDown(self):
        subprocess.run(["rm", "-rf", self.folder])

    def test_events_equal_the_engines_today_lines_day_by_day(self):
        for options in ([], ["--thousand"]):
            with self.subTest(options=options):
                # The headers and the period are the file's own, wherever they stand in it.
                path = write_file(self.folder, "forms.txt", [";ОПИСАНИЕ:Все формы"] + FORMS[:5] +
                                  [";СЕГОДНЯ:у нас ", ";ПЕРИОД:30"] + FORMS[5:])
                exported = expand(export(path, *options))
                self.assertEqual(exported, engine_today_lines(path, *options))
                self.assertGreater(len(exported), 100)

    def test_rules_become_one_repeating_event_and_the_rest_single_days(self):
        path = write_file(self.folder, "forms.txt", FORMS)
        calendar = icalendar.Calendar.from_ical(export(path))
        repeating = {str(e["SUMMARY"]) for e in calendar.walk("VEVENT") if "RRULE" in e}
        for summary in ["Рождество", "Зарплата", "Пятница 13-е", "Планёрка", "Отчёт", "Летнее время",
                        "Прогулка", "Последняя суббота"]:
            self.assertIn(summary, repeating)
        for summary in ["Троица", "Good Friday", "Високосный"]:
            self.assertNotIn(summary, repeating)
        rules = {str(e["SUMMARY"]): e["RRULE"] for e in calendar.walk("VEVENT") if "RRULE" in e}
        friday = rules["Пятница 13-е"]
        self.assertEqual((friday["FREQ"], friday["BYDAY"], friday["BYMONTHDAY"]), (["MONTHLY"], ["FR"], [13]))
        self.assertEqual(friday["UNTIL"], [datetime.date(2029, 3, 4)])
        link = [e for e in calendar.walk("VEVENT") if str(e["SUMMARY"]).startswith("Космос")][0]
        self.assertEqual(str(link["URL"]), "https://example.org/a?b=1,2;c")

    def test_a_second_reader_opens_it_without_warnings_and_long_texts_round_trip(self):
        summary = ("Очень длинная запись; с точкой с запятой, запятыми и \\ косой чертой — " * 5)[:300]
        path = write_file(self.folder, "long.txt", [";ОПИСАНИЕ:Длинные; строки, тест", "22.12 " + summary])
        data = export(path)
        for line in data.split(b"\r\n"):
            self.assertLessEqual(len(line), 75)
            line.decode("utf-8")  # no fold cuts a character
        self.assertTrue(data.endswith(b"END:VCALENDAR\r\n"))
        self.assertNotIn(b"\n", data.replace(b"\r\n", b""))
        with warnings.catch_warnings():
            warnings.simplefilter("error")
            parsed = vobject.readOne(data.decode("utf-8"), validate=True)
        self.assertEqual(parsed.x_wr_calname.value, "Длинные; строки, тест")
        self.assertEqual(parsed.vevent.summary.value, summary)
        self.assertEqual(str(icalendar.Calendar.from_ical(data).walk("VEVENT")[0]["SUMMARY"]), summary)

    def test_identifiers_are_stable_and_an_empty_file_gives_an_empty_calendar(self):
        path = write_file(self.folder, "forms.txt", FORMS)
        uids = lambda data: [str(e["UID"]) for e in icalendar.Calendar.from_ical(data).walk("VEVENT")]
        first, second = uids(export(path)), uids(export(path))
        self.assertEqual(first, second)
        self.assertEqual(len(set(first)), len(first))
        empty = write_file(self.folder, "empty.txt", ["; nothing"])
        calendar = icalendar.Calendar.from_ical(export(empty))
        self.assertEqual(calendar.walk("VEVENT"), [])
        self.assertEqual(str(calendar["VERSION"]), "2.0")
        self.assertEqual(str(calendar["CALSCALE"]), "GREGORIAN")

    def test_the_description_names_the_calendar_in_every_encoding_and_line_end(self):
        lines = [";ОПИСАНИЕ:Дни рождения", "25.12 Рождество", "1.01 Новый год"]
        for encoding, end in (("cp1251", "\r\n"), ("cp1251", "\n"), ("cp1251", "\r"), ("utf-8", "\n"),
                              ("utf-8-sig", "\r\n"), ("utf-16", "\r\n"), ("utf-16-be", "\n")):
            with self.subTest(encoding=encoding, end=repr(end)):
                if encoding == "utf-16-be":
                    path = os.path.join(self.folder, "be.txt")
                    with open(path, "wb") as f:
                        f.write(b"\xfe\xff" + (end.join(lines) + end).encode(encoding))
                else:
                    path = write_file(self.folder, "named.txt", lines, encoding, end)
                calendar = icalendar.Calendar.from_ical(export(path))
                self.assertEqual(str(calendar["X-WR-CALNAME"]), "Дни рождения")
        shipped = icalendar.Calendar.from_ical(export(os.path.join(EXAMPLES, "birthdays-utf8.txt")))
        self.assertIn("X-WR-CALNAME", shipped)

    def test_identifiers_follow_the_lines_not_the_files_name_place_or_encoding(self):
        lines = FORMS + ["25.12 Рождество", "Пасха Пасха"]  # equal lines get their own identifiers

        def uids(path, *more):
            events = icalendar.Calendar.from_ical(export(path, *more)).walk("VEVENT")
            return sorted((str(e["SUMMARY"]), str(e["DTSTART"].to_ical()), str(e["UID"])) for e in events)

        first = uids(write_file(self.folder, "dates.txt", lines))
        self.assertEqual(len({uid for _, _, uid in first}), len(first))
        for name, encoding, end in (("renamed.txt", "cp1251", "\r\n"), ("DATES.TXT", "cp1251", "\r\n"),
                                    ("sub/dir/dates.txt", "cp1251", "\r\n"), ("dates.txt", "utf-8-sig", "\n"),
                                    ("dates.txt", "utf-16", "\r\n"), ("dates.txt", "utf-8", "\r")):
            with self.subTest(name=name, encoding=encoding, end=repr(end)):
                folder = tempfile.mkdtemp(dir=self.folder)
                self.assertEqual(uids(write_file(folder, name, lines, encoding, end)), first)
        # Two files: an equal line in each still gets one identifier apiece, the same every time.
        other = write_file(self.folder, "other.txt", ["25.12 Рождество"])
        both = uids(write_file(self.folder, "dates.txt", lines), other)
        self.assertEqual(len({uid for _, _, uid in both}), len(both))
        self.assertEqual(both, uids(write_file(self.folder, "again.txt", lines), other))

    def test_link_targets_are_valid_uris_or_the_description(self):
        path = write_file(self.folder, "links.txt", [
            "1.12 <link=C:\\Мои документы\\план.doc>План</link>",
            "2.12 <link=https://example.org/a b>Сайт</link>",
            "3.12 <link=заметка>Слово</link>",
        ])
        events = {str(e["SUMMARY"]): e for e in icalendar.Calendar.from_ical(export(path)).walk("VEVENT")}
        self.assertEqual(str(events["План"]["URL"]),
                         "file:///C:/%D0%9C%D0%BE%D0%B8%20%D0%B4%D0%BE%D0%BA%D1%83%D0%BC%D0%B5%D0%BD%D1%82%D1%8B/"
                         "%D0%BF%D0%BB%D0%B0%D0%BD.doc")
        self.assertEqual(str(events["Сайт"]["URL"]), "https://example.org/a%20b")
        self.assertNotIn("URL", events["Слово"])
        self.assertEqual(str(events["Слово"]["DESCRIPTION"]), "заметка")

    def test_bad_options_exit_2(self):
        path = write_file(self.folder, "forms.txt", FORMS)
        for args in (["--days", "0", path], ["--days", "36501", path], ["--from", "2027-02-30", path],
                     ["--from"], ["--frobnicate", path], []):
            with self.subTest(args=args):
                p = run("ics", *args, check=False)
                self.assertEqual(p.returncode, 2)
                self.assertTrue(p.stderr.startswith(b"qvtool ics: "))
                self.assertEqual(p.stdout, b"")


if __name__ == "__main__":
    QVTOOL = sys.argv.pop(1)
    unittest.main()
