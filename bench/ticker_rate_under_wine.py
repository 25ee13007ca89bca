#!/usr/bin/env python3
"""How fast the ticker moves at each Speed, read from screenshots over time under Wine: the
ticker strip is captured every 0.2 s or so for a few seconds, and the shift of its picture
between captures, over the time between them, gives its pixels a second (the median of the
pairs).
Usage: ticker_rate_under_wine.py WIN32_BUILD_DIR [--base OTHER_WIN32_BUILD_DIR]
With --base, the other build's program is measured beside it in the same session."""
import argparse
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from wineenv import WineEnv  # noqa: E402

# The built-in skin's ticker strip, the window at 100,100.
STRIP = (100 + 14, 100 + 277, 160, 8)


def grab(env):
    """The strip's grey pixels, and the middle of the time the capture took."""
    x, y, w, h = STRIP
    started = time.monotonic()
    out = subprocess.run(["import", "-window", "root", "-crop", f"{w}x{h}+{x}+{y}", "-depth", "8", "gray:-"],
                         env=env.env, capture_output=True, check=True)
    return (started + time.monotonic()) / 2, out.stdout


def shift(a, b, width, height, largest):
    """The leftward shift s for which b's columns best match a's columns s further right."""
    best, best_error = None, None
    for s in range(1, largest):
        error = 0
        for row in range(height):
            ra, rb = a[row * width:(row + 1) * width], b[row * width:(row + 1) * width]
            error += sum(abs(ra[x + s] - rb[x]) for x in range(0, width - s))
        error /= (width - s) * height
        if best_error is None or error < best_error:
            best, best_error = s, error
    return best


def rate(env, exe, speed):
    env.reset_settings()
    runs = env.write_file("bench/runs.txt", ("Ш" * 6 + " Бегущая строка: каждая буква на своём месте, "
                                             "чтобы сдвиг был виден без ошибки 0123456789" * 3 + "\r\n")
                          .encode("cp1251"))
    env.set_string("RunsFile001", runs)
    env.set_number("Speed", speed)
    env.set_number("WindowPosX", 100)
    env.set_number("WindowPosY", 100)
    env.xdotool("mousemove", "1000", "700")
    process = env.launch(exe=exe)
    env.wait_running()
    time.sleep(3)
    shots = [grab(env) for _ in range(24) if time.sleep(0.2) is None]
    env.close(process)
    w, h = STRIP[2], STRIP[3]
    # Pairs some captures apart, so that the text has moved about 50 pixels between them: a
    # pixel's error is then 2 % of the rate.
    apart = speed + 1
    rates = []
    for (t0, a), (t1, b) in zip(shots, shots[apart:]):
        s = shift(a, b, w, h, w * 3 // 4)
        if s:
            rates.append(s / (t1 - t0))
    return statistics.median(rates) if rates else 0.0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--base")
    args = parser.parse_args()
    builds = [("this", args.build)] + ([("base", args.base)] if args.base else [])
    env = WineEnv(args.build).start()
    rows = []
    try:
        for speed in (0, 1, 2):
            for name, build in builds:
                exe = os.path.join(os.path.abspath(build), "app", "quilvesp.exe")
                rows.append((speed, name, rate(env, exe, speed)))
    finally:
        env.stop()
    print(f"{'Speed':7}{'build':7}{'ticker px/s':>12}{'nominal':>9}")
    for speed, name, r in rows:
        print(f"{speed:<7}{name:7}{r:12.1f}{100 / (speed + 1):9.1f}")


if __name__ == "__main__":
    main()
