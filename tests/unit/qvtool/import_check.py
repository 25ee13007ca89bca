#!/usr/bin/env python3
"""qvtool import against qvtool list: the round trip of every entry form through qvtool ics, with
and without the X-QV-ENTRY lines, and files written by independent libraries (python3-vobject,
python3-icalendar) whose own expansion (python3-dateutil) gives the days every imported line
must fall on, day by day over two years."""
import datetime
import os
import subprocess
import sys
import tempfile

import icalendar
import vobject
from dateutil import rrule

QVTOOL = sys.argv[1]
DATA = sys.argv[2]
FROM = datetime.date(2026, 12, 31)
DAYS = 730
ENV = dict(os.environ, TZ="UTC", LC_ALL="C.UTF-8")
failures = []


def run(*args, ok=(0,)):
    done = subprocess.run([QVTOOL, "--utf8", *args], capture_output=True, env=ENV)
    if done.returncode not in ok:
        raise SystemExit(f"qvtool {' '.join(args)}: exit {done.returncode}: {done.stderr.decode()}")
    return done.stdout.decode("utf-8"), done.stderr.decode("utf-8")


def today_lines(files, day, thousand=False):
    out, _ = run("list", "--date", day.isoformat(), "--period", "0", "--no-yesterday",
                 *(["--thousand"] if thousand else []), *files)
    return sorted(line for line in out.splitlines() if line.startswith("+"))


def days():
    return [FROM + datetime.timedelta(days=i) for i in range(DAYS)]


def check(name, condition, detail=""):
    if not condition:
        failures.append(f"{name}: {detail}")


def round_trip(work):
    source = os.path.join(DATA, "all-forms.txt")
    ics, _ = run("ics", "--from", FROM.isoformat(), "--thousand", source)
    path = os.path.join(work, "forms.ics")
    open(path, "w", encoding="utf-8", newline="").write(ics)
    dates, events = os.path.join(work, "d.txt"), os.path.join(work, "e.txt")
    run("import", "--date", FROM.isoformat(), "--to", dates, "--events-to", events, path)
    _, second = run("import", "--date", FROM.isoformat(), "--to", dates, "--events-to", events, path)
    check("second import", " 0 lines added" in second, second)
    targets = [f for f in (dates, events) if os.path.exists(f)]
    for day in days():
        a, b = today_lines([source], day, True), today_lines(targets, day, True)
        check(f"round trip {day}", a == b, f"{a} != {b}")
    again, _ = run("ics", "--from", FROM.isoformat(), "--thousand", *targets)
    pairs = lambda text: sorted((e.get("DTSTART").dt, str(e.get("SUMMARY")))
                                for e in icalendar.Calendar.from_ical(text).walk("VEVENT"))
    check("export again", pairs(ics) == pairs(again))

    # Without X-QV-ENTRY every form the export writes as one rule comes back as that line.
    bare = "".join(l for l in ics.splitlines(True) if not l.startswith("X-QV-ENTRY"))
    path = os.path.join(work, "bare.ics")
    open(path, "w", encoding="utf-8", newline="").write(bare)
    out, _ = run("import", "--date", FROM.isoformat(), path)
    ruled = [e for e in icalendar.Calendar.from_ical(bare).walk("VEVENT") if e.get("RRULE")]
    dated = lambda l: l[0].isdigit() and l.split(" ")[0].count(".") == 2
    lines = [l for l in out.splitlines() if not dated(l)]
    source_lines = open(source, encoding="cp1251").read().splitlines()
    for line in lines:
        check("rule line", line in source_lines, line)
    check("every rule", len([l for l in lines if l in source_lines]) == len(ruled), f"{len(ruled)}: {lines}")


PEOPLE = [("Анна Смирнова", datetime.date(1985, 1, 7)), ("Борис Орлов", datetime.date(1990, 2, 28)),
          ("Вера Лис", datetime.date(2000, 2, 29)), ("Глеб", datetime.date(1977, 12, 31))]


def vobject_file(work):
    cards = []
    for name, born in PEOPLE:
        card = vobject.vCard()
        card.add("fn").value = name
        card.add("n").value = vobject.vcard.Name(family=name.split()[-1], given=name.split()[0])
        card.add("bday").value = born.isoformat()
        cards.append(card.serialize())
    path = os.path.join(work, "people.vcf")
    open(path, "w", encoding="utf-8", newline="").write("".join(cards))
    dates = os.path.join(work, "people.txt")
    run("import", "--date", FROM.isoformat(), "--to", dates, path)
    for day in days():
        got = [l for l in today_lines([dates], day)]
        # 29 February is shown on 28 February of a common year: the files' own rule.
        leap = day.year % 4 == 0 and (day.year % 100 != 0 or day.year % 400 == 0)
        want = [n for n, born in PEOPLE
                if (born.month, born.day) == (day.month, day.day)
                or (not leap and (born.month, born.day, day.month, day.day) == (2, 29, 2, 28))]
        check(f"vCard {day}", len(got) == len(want) and all(any(n in g for g in got) for n in want),
              f"{got} / {want}")


EVENTS = [  # (summary, start, rule or None)
    ("Йога", datetime.date(2026, 1, 5), "FREQ=WEEKLY;BYDAY=MO"),
    ("Аренда", datetime.date(2025, 3, 10), "FREQ=MONTHLY;BYMONTHDAY=10"),
    ("Совет", datetime.date(2025, 1, 1), "FREQ=MONTHLY;BYDAY=-1FR"),
    ("Годовщина", datetime.date(2010, 6, 12), "FREQ=YEARLY"),
    ("Курс", datetime.date(2027, 2, 2), "FREQ=WEEKLY;BYDAY=TU,TH;COUNT=10"),
    ("Раз в две недели", datetime.date(2026, 12, 1), "FREQ=WEEKLY;INTERVAL=2"),
    ("Концерт", datetime.date(2027, 5, 17), None),
    ("Прошлое", datetime.date(2025, 5, 17), None),
]


def icalendar_file(work):
    cal = icalendar.Calendar()
    cal.add("prodid", "-//test//EN")
    cal.add("version", "2.0")
    for k, (summary, start, rule) in enumerate(EVENTS):
        e = icalendar.Event()
        e.add("uid", f"{k}@test")
        e.add("summary", summary)
        e.add("dtstart", start)
        if rule:
            e.add("rrule", icalendar.vRecur.from_ical(rule))
        cal.add_component(e)
    path = os.path.join(work, "events.ics")
    open(path, "wb").write(cal.to_ical())
    dates, events = os.path.join(work, "ev-d.txt"), os.path.join(work, "ev-e.txt")
    run("import", "--date", FROM.isoformat(), "--expand", str(DAYS), "--to", dates, "--events-to", events, path)
    want = {}
    last = FROM + datetime.timedelta(days=DAYS - 1)
    for summary, start, rule in EVENTS:
        if rule:
            occurrences = rrule.rrulestr(rule, dtstart=datetime.datetime.combine(start, datetime.time()))
            for o in occurrences.between(datetime.datetime.combine(FROM, datetime.time()),
                                         datetime.datetime.combine(last, datetime.time()), inc=True):
                want.setdefault(o.date(), []).append(summary)
        elif start >= FROM:
            want.setdefault(start, []).append(summary)
    targets = [f for f in (dates, events) if os.path.exists(f)]
    for day in days():
        # A dated line is shown again on its anniversaries, with their count: the files' own rule.
        got = sorted(l.split(" ", 1)[1] for l in today_lines(targets, day) if "годовщина)" not in l)
        check(f"iCalendar {day}", got == sorted(want.get(day, [])), f"{got} / {want.get(day)}")


with tempfile.TemporaryDirectory() as work:
    round_trip(work)
    vobject_file(work)
    icalendar_file(work)
for f in failures[:20]:
    print(f)
print(f"{len(failures)} failures")
sys.exit(1 if failures else 0)
