#!/usr/bin/env python3
"""What quilvesp.exe costs while little or nothing is seen, under Wine, beside a bare window
program (bench/startup: a window with a 10 ms timer) running in the same Wine session.
For each state — hidden to the tray with the icon blinking, hidden with nothing blinking, shown
with the ticker and the panes moving at the default speed, shown with nothing moving (no
aphorisms, panes at rest, the mouse away), and the session locked — it prints the voluntary
context switches a second of all the program's threads (read from /proc) and its CPU share of a
core, with the figures of two yardsticks over the same seconds beside them: the bare window,
and a bare tray blinker (bench/startup: no window shown, a tray icon changed every 500 ms).
Usage: idle_under_wine.py WIN32_BUILD_DIR [--base OTHER_WIN32_BUILD_DIR] [--seconds 20] [--only TEXT]
With --base, each state is measured for the other build's program too, in the same session,
one after the other (before and after a change, side by side)."""
import argparse
import datetime
import os
import subprocess
import sys
import time
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from wineenv import WineEnv  # noqa: E402
from cpu_under_wine import cpu_seconds, pids_named  # noqa: E402

WM_COMMAND = 0x0111
HIDE_COMMAND = 1002
WM_WTSSESSION_CHANGE = 0x02B1
WTS_SESSION_LOCK = 7


def switches(pid):
    """Voluntary context switches of all the process's threads."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/status") as f:
                for line in f:
                    if line.startswith("voluntary_ctxt_switches:"):
                        total += int(line.split()[1])
        except OSError:
            pass  # the thread ended meanwhile
    return total


def figures(pids):
    return sum(switches(p) for p in pids), sum(cpu_seconds(p) for p in pids)


def still_skin(env, build):
    """A sample skin without a ticker: the program always has a ticker text (the greeting when
    there are no aphorisms), so a ticker at rest needs a skin that has none."""
    source = zipfile.ZipFile(os.path.join(build, "skins", "Daylight.qvs"))
    target = env.host_path("bench/still.qvs")
    os.makedirs(os.path.dirname(target), exist_ok=True)
    with zipfile.ZipFile(target, "w") as out:
        for name in source.namelist():
            data = source.read(name)
            if name.endswith(".qvd"):
                data = "\n".join("ScrollRectangle=0,0,0,0" if line.startswith("ScrollRectangle=") else line
                                  for line in data.decode("cp1251").splitlines()).encode("cp1251")
            out.writestr(name, data)
    return env.win_path("bench/still.qvs")


def write_profile(env, today_entries, aphorisms, moving, skin=None):
    env.reset_settings()
    if skin:
        env.set_string("Skin", skin)
        env.set_number("IsDefault", 0)
    today = datetime.date.today()
    first = 0 if today_entries else 1
    lines = [f"{(today + datetime.timedelta(days=first + k)).day}.{(today + datetime.timedelta(days=first + k)).month} "
             f"Запись номер {k}, достаточно длинная, чтобы панель прокручивалась" for k in range(20 if moving else 2)]
    dates = env.write_file("bench/dates.txt", ("\r\n".join(lines) + "\r\n").encode("cp1251"))
    env.set_string("DatesFile001", dates)
    env.set_string("EventsFile001", dates)
    if aphorisms:
        runs = env.write_file("bench/runs.txt", "Бегущая строка с афоризмом, который идёт и идёт\r\n".encode("cp1251"))
        env.set_string("RunsFile001", runs)
    env.set_number("InformBefore", 30)
    env.set_number("Speed", 1)
    env.set_number("AutoList", 1 if moving else 0)
    env.set_number("WindowPosX", 100)
    env.set_number("WindowPosY", 100)


# name: (today's entries, aphorisms, moving, what is done once it runs)
STATES = {
    "hidden, icon blinking": (True, True, True, "hide"),
    "hidden, nothing blinking": (False, True, True, "hide"),
    "shown, ticker and panes moving": (False, True, True, None),
    "shown, greeting moving, panes at rest": (False, False, False, None),
    "shown, nothing moving (no ticker)": (False, False, False, "still"),
    "session locked": (False, True, True, "lock"),
}


def measure_state(env, driver, exe, state, seconds, bare, tray):
    today_entries, aphorisms, moving, action = STATES[state]
    write_profile(env, today_entries, aphorisms, moving, still_skin(env, os.path.dirname(os.path.dirname(exe)))
                  if action == "still" else None)
    env.xdotool("mousemove", "1000", "700")  # the mouse away from the window
    process = env.launch(exe=exe)
    env.wait_running()
    if action == "hide":
        subprocess.run(["wine", driver, "send", str(WM_COMMAND), str(HIDE_COMMAND)], env=env.env, capture_output=True)
    elif action == "lock":
        subprocess.run(["wine", driver, "send", str(WM_WTSSESSION_CHANGE), str(WTS_SESSION_LOCK)], env=env.env,
                       capture_output=True)
    time.sleep(3)  # the first paint, the sound thread and the tray icon settled
    program = pids_named(os.path.basename(exe), env.prefix)
    before = [figures(program), figures(bare), figures(tray)]
    time.sleep(seconds)
    after = [figures(program), figures(bare), figures(tray)]
    env.close(process)
    rate = lambda a, b: ((b[0] - a[0]) / seconds, (b[1] - a[1]) / seconds * 100)  # noqa: E731
    return [rate(a, b) for a, b in zip(before, after)]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--base", help="another Windows build, measured beside this one")
    parser.add_argument("--seconds", type=float, default=20)
    parser.add_argument("--only", default="", help="only the states whose name holds this text")
    args = parser.parse_args()
    builds = [("this", args.build)] + ([("base", args.base)] if args.base else [])
    driver = os.path.join(os.path.abspath(args.build), "tests", "e2e", "driver", "qvsoak.exe")
    env = WineEnv(args.build).start()
    print(f"over {args.seconds:.0f} s per state; switches: voluntary context switches a second, all threads;"
          " CPU: % of one core")
    print(f"{'state':40}{'build':7}{'switches/s':>12}{'CPU %':>9}{'bare sw/s':>11}{'bare CPU %':>12}"
          f"{'tray sw/s':>11}{'tray CPU %':>12}", flush=True)
    try:
        yardsticks = os.path.join(os.path.abspath(args.build), "bench", "startup")
        bare_process = env.launch(exe=os.path.join(yardsticks, "barewindow.exe"))
        tray_process = env.launch(exe=os.path.join(yardsticks, "baretray.exe"))
        time.sleep(3)
        bare = pids_named("barewindow.exe", env.prefix)
        tray = pids_named("baretray.exe", env.prefix)
        for state in (s for s in STATES if args.only in s):
            for name, build in builds:
                exe = os.path.join(os.path.abspath(build), "app", "quilvesp.exe")
                (sw, cpu), (bare_sw, bare_cpu), (tray_sw, tray_cpu) = measure_state(env, driver, exe, state,
                                                                                    args.seconds, bare, tray)
                print(f"{state:40}{name:7}{sw:12.1f}{cpu:9.3f}{bare_sw:11.1f}{bare_cpu:12.3f}{tray_sw:11.1f}"
                      f"{tray_cpu:12.3f}", flush=True)
        bare_process.kill()
        tray_process.kill()
    finally:
        env.stop()

if __name__ == "__main__":
    main()
