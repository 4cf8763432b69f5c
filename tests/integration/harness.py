"""Release folders for the integration tests: the real launcher copied into a
temporary folder with a fake builder, a Python wrapper and the state files a
test asks for; runs it headless and reads launcher.log."""
import json
import os
import re
import shutil
import stat
import subprocess
import tempfile
import unittest

LAUNCHER = os.environ.get("CORVA_TEST_LAUNCHER", "")
WIN_EXE = os.environ.get("CORVA_TEST_WIN_EXE", "")
TESTS = os.environ.get("CORVA_TEST_DIR", os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
FAKES = os.path.join(TESTS, "fakes")
PY = "/usr/bin/python3" if os.path.exists("/usr/bin/python3") else shutil.which("python3")

STAMP = re.compile(r"^\[[ 0-9]{4,}\.[0-9]\] ")


def headless_env(extra=None):
    env = dict(os.environ)
    for k in ("SteamGameId", "SteamClientLaunch", "SteamAppId", "STEAM_COMPAT_DATA_PATH", "SteamDeck",
              "SteamTenfoot", "WINEPREFIX", "FAKE_BUILDER"):
        env.pop(k, None)
    env["SDL_VIDEO_DRIVER"] = "dummy"
    env["SDL_RENDER_DRIVER"] = "software"
    env.update(extra or {})
    return env


class Release:
    """A temporary release folder. builder: put the fake builder in builder/;
    version: its VERSION; release: the release.json text (None for none);
    folder: a path of folders below the temporary one to put the release in."""

    def __init__(self, builder=True, version="1.4.0", release=None, python=True, exe=None, folder=None):
        self.top = tempfile.mkdtemp(prefix="corva-rel-")
        self.dir = os.path.join(self.top, *folder.split("/")) if folder else self.top
        os.makedirs(self.dir, exist_ok=True)
        src = exe or LAUNCHER
        self.exe = os.path.join(self.dir, os.path.basename(src))
        shutil.copy2(src, self.exe)
        if builder:
            self.put("builder/tools/make_game.py", "")
            shutil.copy(os.path.join(FAKES, "make_game.py"), self.path("builder/tools/make_game.py"))
            self.put("builder/tools/corvabuild/__init__.py", 'VERSION = "%s"\n' % version)
        if python:
            self.put("python/pythonw.exe", '#!/bin/sh\nexec %s "$@"\n' % PY, mode=0o755)
        if release is not None:
            self.put("release.json", release)

    def path(self, rel):
        return os.path.join(self.dir, *rel.split("/"))

    def put(self, rel, text, mode=None):
        p = self.path(rel)
        os.makedirs(os.path.dirname(p), exist_ok=True)
        with open(p, "wb") as f:
            f.write(text.encode() if isinstance(text, str) else text)
        if mode:
            os.chmod(p, mode)
        return p

    def read(self, rel):
        with open(self.path(rel), "rb") as f:
            return f.read().decode(errors="replace")

    def exists(self, rel):
        return os.path.exists(self.path(rel))

    def make_set(self, rel="set"):
        self.put(rel + "/corvaset.zip", "zip")
        self.put(rel + "/corvadisc.chd", "chd")
        return self.path(rel)

    def run(self, *args, env=None, timeout=120):
        """Runs the launcher; answers (exit code, log messages without stamps)."""
        self.proc = subprocess.run([self.exe, *args], cwd=self.dir, env=headless_env(env), timeout=timeout,
                                   stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        return self.proc.returncode, self.log()

    def run_until(self, *args, until=None, env=None, timeout=60, settle=0.3):
        """Runs the launcher until its log satisfies until(log) (by default: the
        start-up has read the release markers), then closes it as a user closing
        the window would (SIGTERM becomes SDL's quit event); answers (exit code,
        log). A launcher that ends by itself first is fine too."""
        import signal
        import time
        until = until or (lambda log: any(l.startswith(("release ", "no release.json")) for l in log))
        cmd = [self.exe, *args]
        if self.exe.endswith(".exe"):
            env = dict(wine_env(), **(env or {}))
            cmd = ["wine", *cmd]
        p = subprocess.Popen(cmd, cwd=self.dir, env=headless_env(env),
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        end = time.time() + timeout
        try:
            while p.poll() is None and time.time() < end:
                if until(self.log()):
                    time.sleep(settle)
                    p.send_signal(signal.SIGTERM)
                    break
                time.sleep(0.02)
            code = p.wait(timeout=30)
        finally:
            if p.poll() is None:
                p.kill()
                p.wait()
        return code, self.log()

    def log_text(self):
        """launcher.log beside the program (which a test may have moved)."""
        p = os.path.join(os.path.dirname(self.exe), "launcher.log")
        if not os.path.exists(p):
            return ""
        with open(p, "rb") as f:
            return f.read().decode(errors="replace")

    def log(self):
        lines = self.log_text().splitlines()
        for line in lines:
            assert STAMP.match(line), "not a log line: %r" % line
        return [STAMP.sub("", line) for line in lines]

    def cleanup(self):
        shutil.rmtree(self.top, ignore_errors=True)


class ReleaseCase(unittest.TestCase):
    def release(self, **kw):
        r = Release(**kw)
        self.addCleanup(r.cleanup)
        return r

    def assertInOrder(self, lines, expected):
        """Each expected line appears, in this order (others may lie between)."""
        i = 0
        for want in expected:
            while i < len(lines) and lines[i] != want:
                i += 1
            self.assertLess(i, len(lines), "missing or out of order: %r\nlog:\n%s" % (want, "\n".join(lines)))
            i += 1


def main():
    if not LAUNCHER or not os.path.exists(LAUNCHER):
        raise SystemExit("CORVA_TEST_LAUNCHER does not name the launcher")
    unittest.main(verbosity=2)


WINEPREFIX = os.environ.get("CORVA_TEST_WINEPREFIX", os.path.join(tempfile.gettempdir(), "corva-wineprefix"))


def wine_env():
    """A Wine prefix that runs without an X server (null graphics driver), made
    once and reused; answers the environment for running under it."""
    env = {"WINEPREFIX": WINEPREFIX, "WINEDEBUG": "-all", "WINEDLLOVERRIDES": "mscoree,mshtml="}
    full = dict(os.environ, **env)
    if not os.path.exists(os.path.join(WINEPREFIX, "system.reg")):
        subprocess.run(["wineboot", "-i"], env=full, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=300, check=True)
        for key, name, value in (("HKCU\\Software\\Wine\\Drivers", "Graphics", "null"),
                                 ("HKCU\\Software\\Wine\\X11 Driver", "Managed", "N")):
            subprocess.run(["wine", "reg", "add", key, "/v", name, "/d", value, "/f"], env=full,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120, check=True)
        subprocess.run(["wineserver", "-w"], env=full, timeout=120)
    return env


def wine_x11_env():
    """A second Wine prefix, made once, whose windows are real X windows on the
    test's X server ($DISPLAY); its wineserver is restarted so that it draws on
    this display, not on one of an earlier run."""
    prefix = WINEPREFIX + "-x11"
    env = {"WINEPREFIX": prefix, "WINEDEBUG": "-all", "WINEDLLOVERRIDES": "mscoree,mshtml="}
    full = dict(os.environ, **env)
    subprocess.run(["wineserver", "-k"], env=full, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
    if not os.path.exists(os.path.join(prefix, "system.reg")):
        subprocess.run(["wineboot", "-i"], env=full, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=300, check=True)
        subprocess.run(["wine", "reg", "add", "HKCU\\Software\\Wine\\X11 Driver", "/v", "Managed", "/d", "N",
                        "/f"], env=full, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120,
                       check=True)
        subprocess.run(["wineserver", "-w"], env=full, timeout=120)
    return env


def run_wine(release, *args, env=None, timeout=180):
    e = wine_env()
    e.update(env or {})
    release.proc = subprocess.run(["wine", release.exe, *args], cwd=release.dir, env=headless_env(e),
                                  timeout=timeout, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    return release.proc.returncode, release.log()


# Helpers for the update, Steam and --do tests.

def add_updater(release, cfg=None):
    """Puts the fake updater in the builder's tools; answers the environment
    that sets it up (FAKE_UPDATER, see its docstring)."""
    shutil.copy(os.path.join(FAKES, "update.py"), release.path("builder/tools/update.py"))
    return {"FAKE_UPDATER": json.dumps(cfg or {})}


def add_steam_tool(release, cfg=None):
    """Puts the fake Steam tool in the builder's tools; answers its environment."""
    shutil.copy(os.path.join(FAKES, "steam_shortcut.py"), release.path("builder/tools/steam_shortcut.py"))
    return {"FAKE_STEAM": json.dumps(cfg or {})}


def add_built_game(release, builder="1.4.0", target="windows", art_cfg=None):
    """A built game in game/: build.json and the fake game as corva.exe;
    answers the environment of its picture mode (FAKE_ART)."""
    release.put("game/build.json", '{\n  "builder": "%s",\n  "target": "%s"\n}\n' % (builder, target))
    release.put("game/corva.exe", '#!/bin/sh\nexec %s %s "$@"\n' % (PY, os.path.join(FAKES, "fake_game.py")),
                mode=0o755)
    return {"FAKE_ART": json.dumps(art_cfg or {})}


def read_text(path):
    with open(path, "rb") as f:
        return f.read().decode(errors="replace")


def new_release_files(version, record):
    """The files of a newer release for the fake updater to unpack: a new
    launcher that only records its arguments into record, a builder of that
    version (the fake one) with the fake updater, and its release.json."""
    def fake(name):
        return read_text(os.path.join(FAKES, name))
    files = {
        "corva-launcher": '#!/bin/sh\nprintf "%%s\\n" "$@" > "%s.part"\nmv "%s.part" "%s"\n' % (record, record, record),
        "builder/tools/make_game.py": fake("make_game.py"),
        "builder/tools/update.py": fake("update.py"),
        "builder/tools/corvabuild/__init__.py": 'VERSION = "%s"\n' % version,
        "release.json": '{"version": "%s", "platform": "linux"}\n' % version,
    }
    return files, ["corva-launcher", "builder/tools/make_game.py"]


def wait_for_file(path, timeout=10.0):
    """Waits until path exists; answers whether it does."""
    import time
    end = time.time() + timeout
    while time.time() < end:
        if os.path.exists(path):
            return True
        time.sleep(0.02)
    return os.path.exists(path)
