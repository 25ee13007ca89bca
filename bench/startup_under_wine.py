#!/usr/bin/env python3
"""Start-up of quilvesp.exe against a bare window program, side by side in one Wine session:
the milliseconds from CreateProcess to a visible main window and the peak working set, runs
interleaved, medians printed with the ratios. The program reads one dates file of ENTRIES lines.
Usage: startup_under_wine.py WIN32_BUILD_DIR [RUNS] [ENTRIES]"""
import datetime
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from wineenv import WineEnv  # noqa: E402

SETTLE_MS = 1500  # the program runs this long after its window shows before its peak is read
# Under Xvfb without a window manager, Wine takes up to 2 s to unmap the window of a program that
# ended, and the next program's window waits for it: every run starts after this pause.
PAUSE_S = 3


def z_path(host_path):
    return "Z:" + os.path.abspath(host_path).replace("/", "\\")


def prepare(env, entries):
    env.reset_settings()
    today = datetime.date.today()
    lines = [f"{(today + datetime.timedelta(days=k % 365)).day}.{(today + datetime.timedelta(days=k % 365)).month} "
             f"Запись номер {k}" for k in range(entries)]
    dates = env.write_file("bench/dates.txt", ("\r\n".join(lines) + "\r\n").encode("cp1251"))
    runs = env.write_file("bench/runs.txt", "Афоризм для бегущей строки\r\n".encode("cp1251"))
    env.set_string("DatesFile001", dates)
    env.set_string("EventsFile001", dates)
    env.set_string("RunsFile001", runs)
    env.set_number("WindowPosX", 100)
    env.set_number("WindowPosY", 100)


def timed(env, timer, title, program):
    out = subprocess.run(["wine", timer, title, str(SETTLE_MS), program], env=env.env, capture_output=True,
                         text=True, timeout=120)
    if out.returncode != 0:
        raise RuntimeError(f"starttimer failed: {out.stderr.strip()}")
    ms, mib = out.stdout.split()
    time.sleep(PAUSE_S)
    return float(ms), float(mib)


def main():
    build = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 7
    entries = int(sys.argv[3]) if len(sys.argv) > 3 else 10000
    timer = z_path(os.path.join(build, "bench", "startup", "starttimer.exe"))
    bare = z_path(os.path.join(build, "bench", "startup", "barewindow.exe"))
    env = WineEnv(build).start()
    try:
        prepare(env, entries)
        program = z_path(env.exe)
        timed(env, timer, "Afx Q!v", program)  # the first start of a prefix pays for its own set-up
        timed(env, timer, "Bare window", bare)
        results = {"quilvesp.exe": [], "bare window": []}
        for _ in range(runs):
            results["quilvesp.exe"].append(timed(env, timer, "Afx Q!v", program))
            results["bare window"].append(timed(env, timer, "Bare window", bare))
    finally:
        env.stop()
    medians = {k: (statistics.median(t for t, _ in v), statistics.median(m for _, m in v)) for k, v in results.items()}
    print(f"medians of {runs} interleaved runs, {entries} entries in the dates file")
    print(f"{'':14}{'start to visible window':>26}{'peak working set':>20}")
    for k, (ms, mib) in medians.items():
        print(f"{k:14}{ms:23.0f} ms{mib:16.1f} MiB")
    (pms, pmib), (bms, bmib) = medians["quilvesp.exe"], medians["bare window"]
    print(f"{'ratio':14}{pms / bms:26.2f}{pmib / bmib:20.2f}")


if __name__ == "__main__":
    main()
