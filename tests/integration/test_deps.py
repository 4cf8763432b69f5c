"""scripts/deps builds SDL only from its release source as it was published:
a copy that is not byte for byte the release archive stops it with one line
that says what to do, before anything is unpacked or built."""
import os
import shutil
import subprocess
import tempfile
import unittest

TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
KEPT = os.path.join(TOP, "..", "shared", "vendor", "SDL3-3.4.14.tar.xz")


class SdlSource(unittest.TestCase):
    def test_a_tampered_archive_stops_deps_with_its_line(self):
        tmp = tempfile.mkdtemp(prefix="corva-deps-")
        self.addCleanup(shutil.rmtree, tmp, True)
        archive = os.path.join(tmp, "SDL3-3.4.14.tar.xz")
        if os.path.exists(KEPT):
            shutil.copy(KEPT, archive)
        else:
            with open(archive, "wb") as f:
                f.write(b"\xfd7zXZ\x00" + bytes(4096))
        with open(archive, "r+b") as f:  # one byte changed past the header
            f.seek(1000)
            b = f.read(1)
            f.seek(1000)
            f.write(bytes([b[0] ^ 1]) if b else b"x")
        deps = os.path.join(tmp, "deps")
        p = subprocess.run([os.path.join(TOP, "scripts", "deps")], capture_output=True, text=True, timeout=600,
                           env=dict(os.environ, CORVA_DEPS=deps, CORVA_SDL_SOURCE=archive))
        self.assertEqual(p.returncode, 1, p.stdout + p.stderr)
        lines = p.stderr.splitlines()
        self.assertEqual(len(lines), 1, p.stderr)
        self.assertRegex(lines[0], r"^deps: the SDL source %s has SHA-256 [0-9a-f]{64}, not "
                                   r"6d72d75938319d48806227b44ecbe4c19011d05b60e20b45c3a9ca88cabfa176 .*; "
                                   r"replace it with an unchanged copy" % archive)
        # nothing unpacked, nothing built
        left = [os.path.relpath(os.path.join(d, n), deps) for d, dirs, files in os.walk(deps) for n in dirs + files]
        self.assertEqual([n for n in left if n != ".deps.lock"], [])


if __name__ == "__main__":
    unittest.main(verbosity=2)
