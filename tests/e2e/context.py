"""What the end-to-end cases share: the Wine environment of this run, the artefacts folder, and
a base case that starts from an empty settings key."""
import unittest


class _Ref:
    env = None
    artifacts = None


ENV_REF = _Ref()


class ProgramCase(unittest.TestCase):
    def setUp(self):
        ENV_REF.env.reset_settings()

    def start(self, *args, exe=None):
        """Starts the program (or the copy at exe) and waits until it answers query code 0."""
        p = ENV_REF.env.launch(*args, exe=exe)
        self.assertTrue(ENV_REF.env.wait_running(), "the program did not answer query code 0")
        return p
