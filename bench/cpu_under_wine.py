#!/usr/bin/env python3
"""Measures the CPU time quilvesp.exe takes under Wine, side by side in one run: with the ticker
and the automatic scrolling moving, and with both stopped (the window hidden in the tray).
Reports seconds of CPU per minute of the program's process, of wineserver and of Xvfb.
Usage: cpu_under_wine.py WIN32_BUILD_DIR [SECONDS]"""
import datetime
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from wineenv import WineEnv  # noqa: E402

TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def pids_named(fragment, prefix):
    """The processes matching fragment that belong to this run's Wine prefix: other Wine sessions
    on the machine run programs and servers of the same names."""
    out = subprocess.run(["pgrep", "-f", fragment], capture_output=True, text=True).stdout.split()
    own = []
    for pid in (int(p) for p in out):
        try:
            with open(f"/proc/{pid}/environ", "rb") as f:
                if f"WINEPREFIX={prefix}".encode() in f.read().split(b"\0"):
                    own.append(pid)
        except OSError:
            pass  # ended meanwhile, or not ours to read
    return own


def measure(env, seconds, moving, speed=0):
    env.reset_settings()
    today = datetime.date.today()
    lines = [f"{(today + datetime.timedelta(days=k)).day}.{(today + datetime.timedelta(days=k)).month} "
             f"Запись номер {k}, достаточно длинная, чтобы панель прокручивалась" for k in range(20)]
    dates = env.write_file("bench/dates.txt", ("\r\n".join(lines) + "\r\n").encode("cp1251"))
    runs = env.write_file("bench/runs.txt", "Бегущая строка с афоризмом, который идёт и идёт\r\n".encode("cp1251"))
    env.set_string("DatesFile001", dates)
    env.set_string("EventsFile001", dates)
    env.set_string("RunsFile001", runs)
    env.set_number("InformBefore", 30)
    env.set_number("Speed", speed)
    env.set_number("AutoList", 1 if moving else 0)
    env.set_number("Hidden", 0 if moving else 1)
    env.set_number("WindowPosX", 100)
    env.set_number("WindowPosY", 100)
    process = env.launch()
    env.wait_running()
    time.sleep(2)
    program = pids_named("quilvesp.exe", env.prefix)
    server = pids_named("wineserver", env.prefix)
    xvfb = [env.xvfb.pid] if env.xvfb else []
    groups = {"program": program, "wineserver": server, "Xvfb": xvfb}
    before = {k: sum(cpu_seconds(p) for p in v) for k, v in groups.items()}
    time.sleep(seconds)
    after = {k: sum(cpu_seconds(p) for p in v) for k, v in groups.items()}
    env.close(process)
    return {k: (after[k] - before[k]) * 60.0 / seconds for k in groups}


def main():
    build = sys.argv[1]
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 60
    env = WineEnv(build).start()
    try:
        fastest = measure(env, seconds, True, speed=0)
        default = measure(env, seconds, True, speed=1)
        stopped = measure(env, seconds, False)
    finally:
        env.stop()
    print(f"CPU seconds per minute, measured over {seconds:.0f} s each")
    print(f"{'':12}{'moving, Speed 0':>17}{'moving, Speed 1':>17}{'stopped':>10}")
    for k in fastest:
        print(f"{k:12}{fastest[k]:17.2f}{default[k]:17.2f}{stopped[k]:10.2f}")
    print(f"{'all':12}{sum(fastest.values()):17.2f}{sum(default.values()):17.2f}{sum(stopped.values()):10.2f}")
    for name, run in (("Speed 0", fastest), ("Speed 1", default), ("stopped", stopped)):
        print(f"program, {name}: {run['program'] / 60 * 100:.2f}% of one core")


if __name__ == "__main__":
    main()
