"""End-to-end case of qvtool.exe skin: the Windows build gives the same verdict as the native one
on the sample skins and the broken archives of the native check (its script, run under Wine)."""
import os
import subprocess
import sys
import tempfile

from context import ENV_REF as E
from context import ProgramCase

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


class QvtoolSkinTests(ProgramCase):
    def test_windows_qvtool_gives_the_programs_verdict_on_every_archive(self):
        with tempfile.TemporaryDirectory() as fixtures:
            subprocess.run([sys.executable, os.path.join(ROOT, "tests", "data", "skins", "make_archives.py"), fixtures,
                            os.path.join(ROOT, "skins", "daylight")], check=True, stdout=subprocess.DEVNULL)
            out = subprocess.run([sys.executable, os.path.join(ROOT, "tests", "unit", "skin", "qvtool_skin_check.py"),
                                  "--wine", E.env.tool, os.path.join(E.env.build_dir, "skins"), fixtures,
                                  os.path.join(ROOT, "skins")], env=E.env.env, capture_output=True, text=True,
                                 timeout=600)
        self.assertEqual(out.returncode, 0, out.stdout + out.stderr)
