"""A builder that ignores Cancel is ended after 15 seconds (slow)."""
import json

from harness import ReleaseCase, main


class SlowCancel(ReleaseCase):
    def test_a_builder_that_ignores_cancel(self):
        r = self.release()
        r.make_set()
        code, log = r.run("--set", r.path("set"), "--do", "build", "--exit", "--cancel-after", "0.2",
                          env={"FAKE_BUILDER": json.dumps({"hold": 60, "ignore_cancel": True})}, timeout=300)
        self.assertEqual(code, 1)
        self.assertInOrder(log, ["cancelling (the builder stops its work and keeps the game as it was)",
                                 "the builder did not stop in 15 seconds: ended", "cancelled"])


if __name__ == "__main__":
    main()
