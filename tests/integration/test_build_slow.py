"""A builder that ignores Cancel is ended after 15 seconds, and one that
stops as asked is not, however long the launcher was stopped (slow)."""
import json
import signal
import subprocess
import time

from harness import ReleaseCase, headless_env, main


class SlowCancel(ReleaseCase):
    def test_a_builder_that_ignores_cancel(self):
        r = self.release()
        r.make_set()
        code, log = r.run("--set", r.path("set"), "--do", "build", "--exit", "--cancel-after", "0.2",
                          env={"FAKE_BUILDER": json.dumps({"hold": 60, "ignore_cancel": True})}, timeout=300)
        self.assertEqual(code, 1)
        self.assertInOrder(log, ["cancelling (the builder stops its work and keeps the game as it was)",
                                 "the builder did not stop in 15 seconds: ended", "cancelled"])

    def test_a_launcher_stopped_right_after_cancel_lets_the_builder_stop(self):
        # The launcher is stopped (as a sleeping machine stops it) for longer
        # than the limit; the builder, meanwhile stopping cleanly, needs 20 s.
        r = self.release()
        r.make_set()
        env = headless_env({"FAKE_BUILDER": json.dumps({"hold": 60, "stop_delay": 20})})
        p = subprocess.Popen([r.exe, "--set", r.path("set"), "--do", "build", "--exit", "--cancel-after", "0.2"],
                             cwd=r.dir, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            end = time.time() + 60
            while "stopping: the launcher cancelled" not in r.log() and time.time() < end:
                time.sleep(0.02)
            p.send_signal(signal.SIGSTOP)
            time.sleep(17)
            p.send_signal(signal.SIGCONT)
            code = p.wait(timeout=120)
        finally:
            if p.poll() is None:
                p.kill()
                p.wait()
        log = r.log()
        self.assertEqual(code, 1)
        self.assertInOrder(log, ["cancelling (the builder stops its work and keeps the game as it was)",
                                 "stopping: the launcher cancelled", "stopped cleanly", "cancelled"])
        self.assertNotIn("the builder did not stop in 15 seconds: ended", log)


if __name__ == "__main__":
    main()
