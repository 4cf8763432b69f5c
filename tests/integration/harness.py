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

    def run(self, *args, env=None, timeout=300):
        """Runs the launcher; answers (exit code, log messages without stamps)."""
        self.proc = subprocess.run([self.exe, *args], cwd=self.dir, env=headless_env(env), timeout=timeout,
                                   stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        return self.proc.returncode, self.log()

    def run_until(self, *args, until=None, env=None, timeout=300, wine=None):
        """Runs the launcher until the lines this run wrote satisfy until(lines)
        (by default: the start-up has read the release markers), then closes it
        as a user closing the window would (SIGTERM becomes SDL's quit event);
        answers (exit code, the whole log). A launcher that ends by itself first
        is fine too, but SDL no longer turns the signal into a quit once the
        launcher is ending: a test of the exit code of a run that ends by
        itself uses run(). The close comes at once: the start-up's own lines
        are all written whenever it comes (the loop takes it at its first
        turn), and what the loop does after it is what closing does. The log a previous run left (often with the very same
        lines) counts for nothing: see lines_since."""
        import signal
        import time
        until = until or (lambda log: any(l.startswith(("release ", "no release.json")) for l in log))
        cmd = [self.exe, *args]
        if self.exe.endswith(".exe"):
            env = dict(wine_env(), **(env or {}))
            cmd = [*(wine or ["wine"]), *cmd]
        before = self.log_before()
        p = subprocess.Popen(cmd, cwd=self.dir, env=headless_env(env),
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        end = time.time() + timeout
        try:
            while p.poll() is None:
                if until(self.lines_since(before)):
                    p.send_signal(signal.SIGTERM)
                    break
                if time.time() > end:
                    raise AssertionError("what the run waited for did not come in %d s; its log:\n%s"
                                         % (timeout, "\n".join(self.log())))
                time.sleep(0.02)
            code = p.wait(timeout=60)
        finally:
            if p.poll() is None:
                p.kill()
                p.wait()
        return code, self.log()

    def log_path(self):
        """launcher.log beside the program (which a test may have moved)."""
        return os.path.join(os.path.dirname(self.exe), "launcher.log")

    def log_bytes(self):
        try:
            with open(self.log_path(), "rb") as f:
                return f.read()
        except FileNotFoundError:
            return b""

    def log_before(self):
        """Marks the log a run is about to find: its bytes, whether the run
        goes on with it (it does after an update put in place, when
        update/applied.json lies beside it) and a modification time set an
        hour back, which the run's first opening or write changes."""
        import time
        p = self.log_path()
        if not os.path.exists(p):
            return None
        back = time.time() - 3600
        os.utime(p, (back, back))
        goes_on = os.path.exists(os.path.join(os.path.dirname(self.exe), "update", "applied.json"))
        return self.log_bytes(), goes_on, os.stat(p).st_mtime_ns

    def lines_since(self, before):
        """The whole lines this run wrote: none while the log is untouched
        since log_before, then the file's lines, less the ones it held before
        when the run goes on with it. A last line without its line end is
        left for later."""
        text = self.log_bytes()
        if before is not None:
            old, goes_on, mark = before
            try:
                if os.stat(self.log_path()).st_mtime_ns == mark:
                    return []
            except FileNotFoundError:
                return []
            if goes_on and text.startswith(old):
                text = text[len(old):]
        text = text.decode(errors="replace")
        return self.stamped(text[:text.rfind("\n") + 1].splitlines())

    def log_text(self):
        return self.log_bytes().decode(errors="replace")

    def log(self):
        """The log's messages; a last line still without its line end (the
        launcher is writing it) is left out."""
        text = self.log_text()
        return self.stamped(text[:text.rfind("\n") + 1].splitlines())

    @staticmethod
    def stamped(lines):
        for line in lines:
            assert STAMP.match(line), "not a log line: %r" % line
        return [STAMP.sub("", line) for line in lines]

    def cleanup(self):
        shutil.rmtree(self.top, ignore_errors=True)


def end_process(p, timeout=30):
    """Asks a child to end (SIGTERM) and kills it when it has not ended after
    timeout seconds."""
    if p.poll() is None:
        p.terminate()
    try:
        p.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        p.kill()
        p.wait()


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


WINE_QUIET = {"WINEDEBUG": "-all", "WINEDLLOVERRIDES": "mscoree,mshtml="}


# The Windows a prefix says it is: Proton's prefixes and Wine 10's new ones
# say Windows 10, as players' do; Debian's Wine 8 makes prefixes that say
# Windows 7 unless told.
def windows_version(version):
    return ("HKCU\\Software\\Wine", "Version", "REG_SZ", version)


WIN10 = windows_version("win10")


def wine_prefix(prefix, settings=(), windows=WIN10, enter=()):
    """The environment for running under the Wine prefix at prefix, which is
    made once (15-28 s, about 700 MB) with the registry settings given as
    (key, name, type, value), the Windows version among them. The settings
    are applied again when they differ from those the prefix was made with.
    enter: what Wine's commands are run through (nothing for this machine's
    Wine; see wine_desk.py for another's)."""
    env = dict(WINE_QUIET, WINEPREFIX=prefix)
    settings = (windows,) + tuple(settings)
    marker = os.path.join(prefix, "corva-settings.json")
    full = dict(os.environ, **env)
    if not os.path.exists(os.path.join(prefix, "system.reg")):
        subprocess.run([*enter, "wineboot", "-i"], env=full, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=300, check=True)
    wanted = json.dumps(settings)
    if not os.path.exists(marker) or read_text(marker) != wanted:
        for key, name, kind, value in settings:
            subprocess.run([*enter, "wine", "reg", "add", key, "/v", name, "/t", kind, "/d", value, "/f"], env=full,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120, check=True)
        subprocess.run([*enter, "wineserver", "-w"], env=full, timeout=120)
        with open(marker, "w") as f:
            f.write(wanted)
    return env


def stop_wineserver(env, enter=()):
    """Stops the wineserver of env's prefix (only that one) and waits for it:
    a wineserver keeps the X display it started with. enter: as for
    wine_prefix."""
    full = dict(os.environ, **env)
    for flag in ("-k", "-w"):
        subprocess.run([*enter, "wineserver", flag], env=full, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=60)


# Without a window manager Wine stalls at every window hide or close unless
# its windows are unmanaged.
UNMANAGED = ("HKCU\\Software\\Wine\\X11 Driver", "Managed", "REG_SZ", "N")


# A crash ends the run with its code and Wine's one-line report instead of
# holding it in Wine's debugger.
NO_DEBUGGER = ("HKLM\\Software\\Microsoft\\Windows NT\\CurrentVersion\\AeDebug", "Debugger", "REG_SZ", "")
NULL_GRAPHICS = ("HKCU\\Software\\Wine\\Drivers", "Graphics", "REG_SZ", "null")


def wine_env():
    """A Wine prefix that runs without an X server (null graphics driver), made
    once and reused; answers the environment for running under it."""
    return wine_prefix(WINEPREFIX, (NULL_GRAPHICS, UNMANAGED, NO_DEBUGGER))


def wine_x11_env():
    """A second Wine prefix, made once, whose windows are real X windows on the
    test's X server ($DISPLAY); its wineserver is restarted so that it draws on
    this display, not on one of an earlier run."""
    env = wine_prefix(WINEPREFIX + "-x11", (UNMANAGED, NO_DEBUGGER))
    stop_wineserver(env)
    return env


def run_wine(release, *args, env=None, timeout=300):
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


def data(path):
    """The file's bytes."""
    with open(path, "rb") as f:
        return f.read()


def read_text(path):
    return data(path).decode(errors="replace")


def win(path):
    """A Linux path as a Windows program under Wine sees it (drive Z:)."""
    return "Z:" + path.replace("/", "\\")


def near(colour, want, tol):
    """Each channel of colour within tol of want's."""
    return all(abs(a - b) <= tol for a, b in zip(colour, want))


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


def put_waiting_download(r, record, launcher=None, name="corva-launcher", platform="linux"):
    """Release 1.5.0 downloaded and waiting in update/new for the close; its
    launcher is the recording script of new_release_files, or the given
    program bytes under name (a real launcher, for runs that start it)."""
    files, execs = new_release_files("1.5.0", record)
    files["release.json"] = '{"version": "1.5.0", "platform": "%s"}\n' % platform
    if launcher is not None:
        del files["corva-launcher"]
        files[name] = launcher
        execs = [name if e == "corva-launcher" else e for e in execs]
    for rel, text in files.items():
        r.put("update/new/" + rel, text, mode=0o755 if rel in execs else None)
    r.put("update/ready.json", '{"version": "1.5.0"}')


def marked_program(path, mark):
    """The program at path with mark appended: it runs the same, and its bytes
    tell it apart (the new release's launcher in the update tests)."""
    with open(path, "rb") as f:
        return f.read() + b"\0" + mark.encode() + b"\0"


def user_files(release):
    """Every file below the install folder's user/ with its bytes."""
    out = {}
    top = release.path("game/user")
    for d, _, names in os.walk(top):
        for n in names:
            p = os.path.join(d, n)
            with open(p, "rb") as f:
                out[os.path.relpath(p, top)] = f.read()
    return out


def wait_for_file(path, timeout=120.0):
    """Waits until path exists (timeout is a limit for a busy machine);
    answers whether it does."""
    import time
    end = time.time() + timeout
    while time.time() < end:
        if os.path.exists(path):
            return True
        time.sleep(0.02)
    return os.path.exists(path)


# The kill tests: tests/fakes/kill_at_file_call.c, loaded with LD_PRELOAD,
# kills the launcher just before or just after one of its file calls; a
# counting run (KILL_LIST) first lists the calls.
def build_kill_library(folder):
    """Builds the kill library into folder; answers its path."""
    lib = os.path.join(folder, "kill_at_file_call.so")
    subprocess.run(["gcc", "-shared", "-fPIC", "-O1", "-o", lib, os.path.join(FAKES, "kill_at_file_call.c"), "-ldl"],
                   check=True)
    return lib


def kill_env(lib, match, at=0, when="before", listing=None):
    """The environment that loads the kill library over the paths holding
    match: it kills at the at-th call (when: "before" or "after"), or, with
    listing, kills nothing and lists the calls in that file. Also beside a
    sanitizer's runtime, which otherwise wants to come first."""
    asan = os.environ.get("ASAN_OPTIONS", "")
    env = {"LD_PRELOAD": lib, "KILL_MATCH": match, "KILL_AT": str(at), "KILL_WHEN": when,
           "ASAN_OPTIONS": (asan + ":" if asan else "") + "verify_asan_link_order=0"}
    if listing:
        env["KILL_LIST"] = listing
    return env


def listed_calls(listing):
    """The calls a counting run listed, in order ("call path"), removing the
    list for the next run."""
    with open(listing) as f:
        calls = [line.split(" ", 1)[1].rstrip("\n") for line in f]
    os.remove(listing)
    return calls
