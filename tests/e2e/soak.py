#!/usr/bin/env python3
"""Soak and leak test: the real quilvesp.exe under Wine with the demo profile, driven for a long
stretch — refreshes, skin switches through a second copy, the about window, the calendar and the
settings dialog opened and closed, the ticker and auto-scroll running all the while — with its
resource figures read before and after. Fails when any figure grows past its slack after the
warm-up round. Then the stress round: with today's lines present (the tray icon blinking),
queries of every code, mouse moves over the window, refreshes and skin switches all at once for
a minute (ten minutes in the long form); fails as soon as the program stops answering.

Usage: soak.py COUNTED_WIN32_BUILD [--long] [--artifacts DIR]     (QV_SOAK=long also picks the
long form, for the run through CTest)
COUNTED_WIN32_BUILD is a Windows build made with -DQV_COUNT_OBJECTS=ON (its quilvesp.exe counts
the GDI and USER objects it holds, which Wine's GetGuiResources does not) with qvsoak.exe; qvtool
and the skin archives come from the same folder or from --skins."""
import argparse
import datetime
import json
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from wineenv import WineEnv  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")

# The long form is a desk-top day in miniature; the short one scales every count down for the
# test suite (about a minute).
LONG = {"refresh": 2000, "skins": 300, "about": 100, "calendar": 100, "settings": 100}
SHORT = {"refresh": 200, "skins": 9, "about": 10, "calendar": 5, "settings": 5}
STRESS_SECONDS = {"long": 600, "short": 60}
WARM_UP = {"refresh": 20, "skins": 3, "about": 2, "calendar": 2, "settings": 2}

# Growth allowed from the warm-up round's end to the last round's end. Objects are counted
# exactly; handles and memory move a little with the allocator and Wine's own caches.
SLACK = {"counted_gdi": 2, "counted_user": 2, "gdi": 4, "user": 4, "handles": 8, "counted_handles": 8,
         "private": 2 * 1024 * 1024, "counted_private_kib": 2048, "working": 4 * 1024 * 1024}


class Soak:
    def __init__(self, build, skins_dir):
        self.env = WineEnv(build)
        self.driver = os.path.join(os.path.abspath(build), "tests", "e2e", "driver", "qvsoak.exe")
        self.skins_dir = skins_dir

    def seed_demo_profile(self):
        """The demo profile as the run script lays it: the sample files, the skins, auto-scroll
        and the gradient on, the aphorisms in the ticker."""
        demo = self.env.host_path("quilvesp-demo")
        os.makedirs(demo, exist_ok=True)
        for name in ("dates.txt", "events.txt", "aphorisms.txt"):
            shutil.copy(os.path.join(ROOT, "examples", name), demo)
        for name in os.listdir(self.skins_dir):
            if name.endswith(".qvs"):
                shutil.copy(os.path.join(self.skins_dir, name), demo)
        today = datetime.date.today()
        lines = "".join(f"{today.day}.{today.month} Сегодняшняя запись {k}\r\n" for k in range(3))
        with open(os.path.join(demo, "today.txt"), "wb") as f:
            f.write(lines.encode("cp1251"))
        self.env.set_string("DatesFile001", r"C:\quilvesp-demo\dates.txt")
        self.env.set_string("DatesFile002", r"C:\quilvesp-demo\today.txt")
        self.env.set_string("EventsFile001", r"C:\quilvesp-demo\events.txt")
        self.env.set_string("RunsFile001", r"C:\quilvesp-demo\aphorisms.txt")
        self.env.set_number("AutoList", 1)
        self.env.set_number("Gradient", 1)
        self.env.set_number("WindowPosX", 100)
        self.env.set_number("WindowPosY", 100)
        return [self.env.win_path("quilvesp-demo/Daylight.qvs"), self.env.win_path("quilvesp-demo/Pebble.qvs")]

    def drive(self, *args, timeout=1800):
        out = subprocess.run(["wine", self.driver, *map(str, args)], env=self.env.env, capture_output=True,
                             timeout=timeout)
        if out.returncode != 0:
            raise RuntimeError(f"qvsoak {' '.join(map(str, args))}: {out.stderr.decode(errors='replace').strip()}")
        return out.stdout.decode()

    def measure(self):
        figures = {}
        for line in self.drive("measure").splitlines():
            name, value = line.split()
            figures[name] = int(value)
        return figures

    def stress(self, seconds, skins):
        exe = "Z:" + os.path.abspath(self.env.exe).replace("/", "\\")
        return self.drive("stress", seconds, exe, *skins, timeout=seconds + 120)

    def round(self, counts, skins):
        """Runs each activity its count of times; the seconds each took."""
        seconds = {}
        exe = "Z:" + os.path.abspath(self.env.exe).replace("/", "\\")
        for activity in ("refresh", "skins", "about", "calendar", "settings"):
            started = time.time()
            if activity == "skins":
                self.drive("skins", counts["skins"], exe, *skins)
            else:
                self.drive(activity, counts[activity])
            seconds[activity] = round(time.time() - started, 1)
        return seconds


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--long", action="store_true")
    parser.add_argument("--skins", default=None, help="the folder of the skin archives (default: BUILD/skins)")
    parser.add_argument("--artifacts", default=os.path.join(os.getcwd(), "soak-artifacts"))
    args = parser.parse_args()
    args.long = args.long or os.environ.get("QV_SOAK") == "long"
    counts = LONG if args.long else SHORT
    soak = Soak(args.build, args.skins or os.path.join(args.build, "skins"))
    os.makedirs(args.artifacts, exist_ok=True)
    soak.env.start()
    failures = []
    try:
        skins = soak.seed_demo_profile()
        process = soak.env.launch()
        if not soak.env.wait_running():
            print("soak: the program did not start")
            return 1
        time.sleep(2)  # the first paint, the sound thread and the ticker under way
        start = soak.measure()
        soak.round(WARM_UP, skins)
        warm = soak.measure()
        seconds = soak.round(counts, skins)
        end = soak.measure()
        soak.env.screenshot(os.path.join(args.artifacts, "soak-end.png"))
        print(soak.stress(STRESS_SECONDS["long" if args.long else "short"], skins).strip())
        print(f"soak ({'long' if args.long else 'short'} form): counts {counts}, seconds {seconds}")
        print(f"{'figure':14}{'start':>12}{'warm':>12}{'end':>12}{'growth':>10}{'slack':>10}")
        for name in sorted(end):
            growth = end[name] - warm.get(name, end[name])
            print(f"{name:14}{start.get(name, 0):12}{warm.get(name, 0):12}{end[name]:12}{growth:10}{SLACK.get(name, 0):10}")
            if name in SLACK and growth > SLACK[name]:
                failures.append(f"{name} grew by {growth} (slack {SLACK[name]})")
        for needed in ("counted_gdi", "counted_user", "counted_handles", "counted_private_kib"):
            if needed not in end:
                failures.append(f"{needed} could not be read")
        with open(os.path.join(args.artifacts, f"soak-{'long' if args.long else 'short'}.json"), "w") as f:
            json.dump({"counts": counts, "seconds": seconds, "start": start, "warm": warm, "end": end}, f, indent=1)
        if not soak.env.close(process):
            failures.append("the program did not end on query code 1")
    except (RuntimeError, subprocess.TimeoutExpired) as error:
        failures.append(str(error))
    finally:
        soak.env.stop()
    for failure in failures:
        print("soak: " + failure)
    print(f"soak: {0 if failures else 1} passed, {1 if failures else 0} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
