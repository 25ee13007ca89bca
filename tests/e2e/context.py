"""What the end-to-end cases share: the Wine environment of this run, the artefacts folder, and
a base case that starts from an empty settings key."""
import time
import unittest


class _Ref:
    env = None
    artifacts = None


ENV_REF = _Ref()


def wait_for(probe, seconds=20):
    """What probe() gives once it is true, polled every 0.3 s; what it gives when the time is up
    otherwise."""
    deadline = time.time() + seconds
    while True:
        value = probe()
        if value or time.time() >= deadline:
            return value
        time.sleep(0.3)


class ProgramCase(unittest.TestCase):
    def setUp(self):
        ENV_REF.env.reset_settings()

    def start(self, *args, exe=None):
        """Starts the program (or the copy at exe) and waits until it answers query code 0."""
        p = ENV_REF.env.launch(*args, exe=exe)
        self.assertTrue(ENV_REF.env.wait_running(), "the program did not answer query code 0")
        return p
