#!/usr/bin/env python3
"""Times `qvtool list` on the same generated entries saved in each encoding, side by side.

The entries are those of compare_list.py (the same generator and window). They are written as
the classic Windows-1251 file with CR LF ends, as UTF-8 with CR LF ends and as UTF-8 with LF
ends, and each qvtool given lists each file; with --base a second qvtool (an older build, say)
runs beside the first on the classic file. The runs of all commands are interleaved, so that a
busy machine slows them alike; the table gives the median and the best wall time and the peak
resident memory of each. Not part of the test command.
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


def run_once(cmd):
    start = time.perf_counter()
    r = subprocess.run(["/usr/bin/time", "-v"] + cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=True)
    wall = time.perf_counter() - start
    match = re.search(rb"Maximum resident set size \(kbytes\): (\d+)", r.stderr)
    return wall, int(match.group(1)) if match else 0, r.stdout


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--entries", type=int, default=1000000)
    parser.add_argument("--qvtool", help="a Release build of qvtool; built here when absent")
    parser.add_argument("--base", help="another qvtool to time beside it")
    parser.add_argument("--runs", type=int, default=10)
    args = parser.parse_args()
    qvtool = args.qvtool or compare_list.build_qvtool()

    with tempfile.TemporaryDirectory(prefix="qv-encodings-") as folder:
        paths, _ = compare_list.generate(args.entries, folder)
        classic = paths["qv.txt"]
        text = open(classic, "rb").read().decode("cp1251")
        files = {"Windows-1251 CR LF": classic}
        for name, data in (("UTF-8 CR LF", text.encode("utf-8")),
                           ("UTF-8 LF", text.replace("\r\n", "\n").encode("utf-8"))):
            path = os.path.join(folder, name.replace(" ", "-") + ".txt")
            with open(path, "wb") as f:
                f.write(data)
            files[name] = path

        y, m, d = compare_list.DAY
        tools = {"qvtool": qvtool}
        if args.base:
            tools["base"] = args.base
        commands = {}
        for tool, binary in tools.items():
            # The other build is timed on the classic file only: it may not read the others.
            for name, path in (files.items() if tool == "qvtool" else [("Windows-1251 CR LF", classic)]):
                commands[(tool, name)] = [binary, "list", "--date", f"{y:04d}-{m:02d}-{d:02d}", "--period",
                                          str(compare_list.WINDOW), path]
        times = {key: [] for key in commands}
        peaks = {key: 0 for key in commands}
        outputs = {}
        for key, cmd in commands.items():  # one warm-up run each, and the output to compare
            _, _, outputs[key] = run_once(cmd)
        for _ in range(args.runs):
            for key, cmd in commands.items():
                wall, kb, _ = run_once(cmd)
                times[key].append(wall)
                peaks[key] = max(peaks[key], kb)

        reference = outputs[("qvtool", "Windows-1251 CR LF")]
        print(f"{args.entries} entries, {os.path.getsize(classic) / 1e6:.1f} MB as Windows-1251; "
              f"{args.runs} interleaved runs each; wall seconds")
        print(f"{'qvtool':<8} {'input':<20} {'MB':>6} {'median s':>9} {'best s':>8} {'peak MB':>8}  same lines")
        for (tool, name), t in times.items():
            same = "yes" if outputs[(tool, name)] == reference else "NO"
            print(f"{tool:<8} {name:<20} {os.path.getsize(files[name]) / 1e6:>6.1f} {statistics.median(t):>9.3f} "
                  f"{min(t):>8.3f} {peaks[(tool, name)] / 1024:>8.1f}  {same}")


if __name__ == "__main__":
    main()
