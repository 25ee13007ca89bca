#!/usr/bin/env python3
"""Times `qvtool ics` over a large generated dates file against `qvtool list` of one day.

The entries are those of compare_list.py (every date form, Easter rules and comments). Each
qvtool given exports them over --days days and lists one day of them, as whole processes; with
--base a second qvtool (an older build, say) runs beside the first, the runs interleaved so that
a busy machine slows them alike, and the two exports are checked to be the same but for their
time stamps. The table gives the median and the best wall time and the peak resident memory.
Not part of the test command.
"""
import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import compare_list  # noqa: E402


def run_once(cmd, out_path):
    start = time.perf_counter()
    with open(out_path, "wb") as out:
        r = subprocess.run(["/usr/bin/time", "-v"] + cmd, stdout=out, stderr=subprocess.PIPE, check=True)
    wall = time.perf_counter() - start
    match = re.search(rb"Maximum resident set size \(kbytes\): (\d+)", r.stderr)
    return wall, int(match.group(1)) if match else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--entries", type=int, default=2300000, help="about 50 MB at the default")
    parser.add_argument("--days", type=int, default=730)
    parser.add_argument("--qvtool", help="a Release build of qvtool; built here when absent")
    parser.add_argument("--base", help="another qvtool to time beside it")
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()
    qvtool = args.qvtool or compare_list.build_qvtool()

    with tempfile.TemporaryDirectory(prefix="qv-ics-bench-") as folder:
        paths, _ = compare_list.generate(args.entries, folder)
        dates = paths["qv.txt"]
        y, m, d = compare_list.DAY
        day = f"{y:04d}-{m:02d}-{d:02d}"
        tools = {"qvtool": qvtool}
        if args.base:
            tools["base"] = args.base
        commands = {}
        for tool, binary in tools.items():
            commands[f"{tool} ics --days {args.days}"] = [binary, "ics", "--from", day, "--days", str(args.days), dates]
            commands[f"{tool} list (one day)"] = [binary, "list", "--date", day, dates]
        outputs = {name: os.path.join(folder, f"out{i}") for i, name in enumerate(commands)}
        walls = {name: [] for name in commands}
        peaks = {name: 0 for name in commands}
        for _ in range(args.runs):
            for name, cmd in commands.items():
                wall, peak = run_once(cmd, outputs[name])
                walls[name].append(wall)
                peaks[name] = max(peaks[name], peak)

        print(f"{args.entries} entries, {os.path.getsize(dates) / 1e6:.1f} MB, {args.runs} runs each")
        print(f"{'command':32} {'median s':>9} {'best s':>8} {'peak MiB':>9}")
        for name in commands:
            print(f"{name:32} {statistics.median(walls[name]):9.2f} {min(walls[name]):8.2f} {peaks[name] / 1024:9.0f}")
        if args.base:
            stamp = re.compile(rb"DTSTAMP:\d{8}T\d{6}Z")
            a, b = (open(outputs[f"{t} ics --days {args.days}"], "rb").read() for t in ("qvtool", "base"))
            same = stamp.sub(b"", a) == stamp.sub(b"", b)
            print("the two exports are " + ("the same" if same else "DIFFERENT"))
            return 0 if same else 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
