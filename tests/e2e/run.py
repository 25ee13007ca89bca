#!/usr/bin/env python3
"""End-to-end tests: the real quilvesp.exe under Wine and Xvfb, driven through qvtool query,
the registry and screenshots. Usage: run.py WIN32_BUILD_DIR [--keep] [-k PATTERN] [--file test_NAME]"""
import argparse
import importlib
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import context  # noqa: E402
from wineenv import WineEnv  # noqa: E402


# Every test_*.py beside this file, in name order.
MODULES = sorted(f[:-3] for f in os.listdir(os.path.dirname(os.path.abspath(__file__)))
                 if f.startswith("test_") and f.endswith(".py"))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build_dir")
    parser.add_argument("--keep", action="store_true", help="keep the Wine prefix")
    parser.add_argument("-k", dest="pattern", default=None)
    parser.add_argument("--file", dest="module", default=None, help="only the cases of one test_*.py file")
    parser.add_argument("--artifacts", default=os.path.join(os.getcwd(), "e2e-artifacts"))
    args = parser.parse_args()
    os.makedirs(args.artifacts, exist_ok=True)
    context.ENV_REF.artifacts = args.artifacts
    context.ENV_REF.env = WineEnv(args.build_dir, keep=args.keep).start()
    try:
        loader = unittest.TestLoader()
        if args.pattern:
            loader.testNamePatterns = [f"*{args.pattern}*"]
        modules = [m for m in MODULES if args.module in (None, m, m + ".py")]
        suite = unittest.TestSuite(loader.loadTestsFromModule(importlib.import_module(m)) for m in modules)
        result = unittest.TextTestRunner(verbosity=2).run(suite)
        # Wine's home folder is the run's own; nothing may have reached it.
        home = context.ENV_REF.env.home_changes()
    finally:
        context.ENV_REF.env.stop()
    failed = len(result.failures) + len(result.errors)
    if home:
        print("e2e: the suite left files in the home folder: " + ", ".join(home))
        failed += 1
    print(f"e2e: {result.testsRun - failed} passed, {failed} failed")
    return 0 if failed == 0 and result.testsRun > 0 else 1


if __name__ == "__main__":
    sys.exit(main())
