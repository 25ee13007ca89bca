#!/usr/bin/env python3
"""Times `qvtool list` against remind and BSD calendar on the same generated entries.

For each size the script writes three files holding the same entries in each tool's own
syntax (yearly and dated days, monthly days, weekdays, ranked and last weekdays, Friday the
13th, Easter and Orthodox Easter offsets, comments), lists a 20-day window from 10 November
2001 with each tool, and reports the mean time (hyperfine when installed, else a loop under
/usr/bin/time) and the peak resident memory (/usr/bin/time -v).

Missing tools are installed with apt-get. qvtool is taken from --qvtool, or built here in a
Release folder. Not part of the test command.
"""
import argparse
import json
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DAY = (2001, 11, 10)
WINDOW = 20

WEEKDAYS_QV = ["Вс", "Пн", "Вт", "Ср", "Чт", "Пт", "Сб"]
WEEKDAYS_EN = ["Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"]
WEEKDAYS_LONG = ["Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"]
MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]


def ensure_tools():
    wanted = {"remind": "remind", "calendar": "calendar", "hyperfine": "hyperfine"}
    missing = [pkg for tool, pkg in wanted.items() if shutil.which(tool) is None]
    if not os.path.exists("/usr/bin/time"):
        missing.append("time")
    if missing and shutil.which("apt-get"):
        prefix = [] if os.geteuid() == 0 else ["sudo"]
        print("installing " + " ".join(missing), file=sys.stderr)
        subprocess.run(prefix + ["apt-get", "install", "-y", "-q"] + missing,
                       env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"), check=False,
                       stdout=subprocess.DEVNULL)
    for tool in ("remind", "calendar"):
        if shutil.which(tool) is None:
            sys.exit(f"compare_list: {tool} is not installed and could not be installed")
    if not os.path.exists("/usr/bin/time"):
        sys.exit("compare_list: /usr/bin/time is needed for the peak memory")


def build_qvtool():
    build = os.path.join(REPO, "build", "bench-release")
    subprocess.run(["cmake", "-S", REPO, "-B", build, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release"],
                   check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["ninja", "-C", build, "qvtool"], check=True, stdout=subprocess.DEVNULL)
    return os.path.join(build, "tools", "qvtool")


class Lcg:
    def __init__(self, seed=12345):
        self.seed = seed

    def next(self, n):
        self.seed = (self.seed * 1103515245 + 12345) & 0xFFFFFFFF
        return (self.seed >> 16) % n


def generate(count, folder):
    """Writes the three files; returns their paths and the size of the qvtool input."""
    rng = Lcg()
    qv, rem, cal = [], [], []
    for i in range(count):
        day = rng.next(28) + 1
        month = rng.next(12) + 1
        w = rng.next(7)
        kind = i % 10
        if kind == 0:
            qv.append(f"{day}.{month} Holiday {i}")
            rem.append(f"REM {day} {MONTHS[month - 1]} MSG Holiday {i}")
            cal.append(f"{MONTHS[month - 1]} {day}\tHoliday {i}")
        elif kind == 1:
            year = 1950 + rng.next(50)
            qv.append(f"{day}.{month}.{year} Jubilee {i}")
            rem.append(f"REM {day} {MONTHS[month - 1]} MSG Jubilee {i}")
            cal.append(f"{MONTHS[month - 1]} {day}\tJubilee {i}")
        elif kind == 2:
            qv.append(f"{day} Salary {i}")
            rem.append(f"REM {day} MSG Salary {i}")
            cal.append(f"{day} *\tSalary {i}")
        elif kind == 3:
            qv.append(f"{WEEKDAYS_QV[w]} Meeting {i}")
            rem.append(f"REM {WEEKDAYS_EN[w]} MSG Meeting {i}")
            cal.append(f"{WEEKDAYS_LONG[w]}\tMeeting {i}")
        elif kind == 4:
            k = rng.next(4) + 1
            qv.append(f"{WEEKDAYS_QV[w]}{k} Report {i}")
            rem.append(f"REM {WEEKDAYS_EN[w]} {1 + 7 * (k - 1)} MSG Report {i}")
            cal.append(f"* {WEEKDAYS_EN[w]}+{k}\tReport {i}")
        elif kind == 5:
            after = MONTHS[month % 12]
            qv.append(f"{WEEKDAYS_QV[w]}5.{month} Last {i}")
            rem.append(f"REM {WEEKDAYS_EN[w]} 1 {after} --7 MSG Last {i}")
            cal.append(f"{month:02d}/{WEEKDAYS_EN[w]}Last\tLast {i}")
        elif kind == 6:
            qv.append(f"13Пт Friday {i}")
            rem.append(f"REM Fri 13 MSG Friday {i}")
            cal.append(f"13 *\tFriday {i}")
        elif kind == 7:
            n = rng.next(60)
            qv.append(f"Пасха+{n} Feast {i}")
            rem.append(f"REM [orthodoxeaster(today()-{n})+{n}] MSG Feast {i}")
            cal.append(f"Paskha+{n}\tFeast {i}")
        elif kind == 8:
            n = rng.next(50)
            qv.append(f"Easter-{n} Feast {i}")
            rem.append(f"REM [easterdate(today()+{n})-{n}] MSG Feast {i}")
            cal.append(f"Easter-{n}\tFeast {i}")
        else:
            qv.append(f"; comment {i}")
            rem.append(f"# comment {i}")
            cal.append(f"/* comment {i} */")
    paths = {}
    for name, lines, encoding, end in (("qv.txt", qv, "cp1251", "\r\n"), ("remind.rem", rem, "ascii", "\n"),
                                       ("calendar.txt", cal, "ascii", "\n")):
        path = os.path.join(folder, name)
        with open(path, "w", encoding=encoding, newline="") as f:
            f.write(end.join(lines) + end)
        paths[name] = path
    return paths, os.path.getsize(paths["qv.txt"])


def commands(qvtool, paths):
    y, m, d = DAY
    return {
        "qvtool list": [qvtool, "list", "--date", f"{y:04d}-{m:02d}-{d:02d}", "--period", str(WINDOW), paths["qv.txt"]],
        "remind": ["remind", "-q", "-r", f"-t{WINDOW}", paths["remind.rem"], f"{y:04d}-{m:02d}-{d:02d}"],
        "calendar": ["calendar", "-f", paths["calendar.txt"], "-t", f"{y:04d}{m:02d}{d:02d}", "-A", str(WINDOW),
                     "-B", "1"],
    }


def measure_once(cmd, timeout):
    """One run under /usr/bin/time -v: wall seconds, peak RSS in kB, non-blank output lines;
    None when the run takes longer than timeout seconds."""
    start = time.perf_counter()
    # A session of its own, so that a run given up is ended with the tool under /usr/bin/time.
    p = subprocess.Popen(["/usr/bin/time", "-v"] + cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                         start_new_session=True)
    try:
        out, err = p.communicate(timeout=timeout)
    except subprocess.TimeoutExpired:
        os.killpg(p.pid, signal.SIGKILL)
        p.communicate()
        return None
    wall = time.perf_counter() - start
    r = subprocess.CompletedProcess(p.args, p.returncode, out, err)
    match = re.search(rb"Maximum resident set size \(kbytes\): (\d+)", r.stderr)
    lines = sum(1 for line in r.stdout.splitlines() if line.strip())
    return wall, int(match.group(1)) if match else 0, lines


def mean_time(cmd, runs):
    """The mean of several runs: hyperfine when installed, else a loop."""
    if shutil.which("hyperfine"):
        with tempfile.NamedTemporaryFile(suffix=".json") as out:
            subprocess.run(["hyperfine", "-N", "--warmup", "1", "--runs", str(runs), "--export-json", out.name,
                            "--output=null", subprocess.list2cmdline(cmd)],
                           check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            with open(out.name) as f:
                return json.load(f)["results"][0]["mean"]
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        times.append(time.perf_counter() - start)
    return statistics.mean(times)


def measure(cmd, runs, timeout):
    first = measure_once(cmd, timeout)
    if first is None:
        return None
    wall, kb, lines = first
    # Long runs are timed once: repeating a run of minutes adds little but waiting.
    if wall < 5:
        wall = mean_time(cmd, runs)
    return wall, kb, lines


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--sizes", default="1000,10000,100000,1000000")
    parser.add_argument("--qvtool", help="a Release build of qvtool; built here when absent")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--timeout", type=float, default=300,
                        help="seconds after which a tool's run is given up and shown as '>' the timeout")
    args = parser.parse_args()

    ensure_tools()
    qvtool = args.qvtool or build_qvtool()
    sizes = [int(s) for s in args.sizes.split(",")]
    rows = []
    with tempfile.TemporaryDirectory(prefix="qv-compare-") as folder:
        for size in sizes:
            paths, input_bytes = generate(size, folder)
            row = {"entries": size, "input": input_bytes}
            for name, cmd in commands(qvtool, paths).items():
                row[name] = measure(cmd, args.runs, args.timeout)
            rows.append(row)
            print(f"done {size}", file=sys.stderr)

    names = ["qvtool list", "remind", "calendar"]
    print(f"window: {WINDOW} days from {DAY[0]:04d}-{DAY[1]:02d}-{DAY[2]:02d}; time = mean wall seconds "
          f"({'hyperfine' if shutil.which('hyperfine') else 'loop'}, {args.runs} runs; one run when over 5 s); "
          "peak = max RSS; speed-up = the faster other tool's time / qvtool's")
    header = f"{'entries':>9} {'input MB':>9}"
    for n in names:
        header += f" | {n + ' s':>14} {'peak MB':>8} {'lines':>7}"
    header += f" | {'speed-up':>8} {'qv ns/entry':>11} {'qv peak/input':>13}"
    print(header)
    for row in rows:
        line = f"{row['entries']:>9} {row['input'] / 1e6:>9.2f}"
        for n in names:
            if row[n] is None:
                line += f" | {'>' + str(int(args.timeout)):>14} {'-':>8} {'-':>7}"
                continue
            t, kb, count = row[n]
            line += f" | {t:>14.4f} {kb / 1024:>8.1f} {count:>7}"
        qv_time, qv_kb, _ = row["qvtool list"]
        others = [row[n][0] if row[n] else args.timeout for n in ("remind", "calendar")]
        speed_up = min(others) / qv_time
        line += f" | {('>' if all(row[n] is None for n in ('remind', 'calendar')) else '') + f'{speed_up:.1f}x':>8}"
        line += f" {qv_time / row['entries'] * 1e9:>11.0f} {qv_kb * 1024 / row['input']:>13.2f}"
        print(line)


if __name__ == "__main__":
    main()
