"""A player's desktop for the Windows program under Wine: a virtual X screen
of its own (of a size the test chooses), a window manager (openbox) on it,
and a Wine prefix of its own whose display scaling (LogPixels: 96 is 100 %,
192 is 200 %) the test sets, with no debugger to hold a crashed run. The
prefix's wineserver is stopped before the desk starts and when it ends:
a wineserver keeps the display it started with."""
import os
import shutil
import subprocess
import time

from harness import WINEPREFIX, headless_env

QUIET = dict(stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


class WineDesk:
    def __init__(self, name, size="2560x1600", dpi=96):
        self.prefix = "%s-%s" % (WINEPREFIX, name)
        self.size, self.dpi = size, dpi
        self.procs = []
        self.display = None

    def wine_env(self):
        return {"WINEPREFIX": self.prefix, "WINEDEBUG": "-all", "WINEDLLOVERRIDES": "mscoree,mshtml=",
                "DISPLAY": self.display or os.environ.get("DISPLAY", "")}

    def env(self, extra=None):
        """The environment of a Windows program on this desk: Windows' own
        video driver, the software renderer as harness.headless_env gives
        it (these tests are not about the renderer), the test's extras on
        top."""
        e = dict(self.wine_env(), SDL_VIDEO_DRIVER="windows")
        e.update(extra or {})
        return headless_env(e)

    def wine(self, *args, timeout=300, check=True):
        return subprocess.run(["wine", *args], env=dict(os.environ, **self.wine_env()), timeout=timeout,
                              check=check, **QUIET)

    def stop_server(self):
        subprocess.run(["wineserver", "-k"], env=dict(os.environ, **self.wine_env()), timeout=60, **QUIET)
        subprocess.run(["wineserver", "-w"], env=dict(os.environ, **self.wine_env()), timeout=60, **QUIET)

    def start(self):
        for tool in ("Xvfb", "openbox"):
            if not shutil.which(tool):
                raise AssertionError("%s is missing (scripts/deps installs it)" % tool)
        r, w = os.pipe()
        x = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", self.size + "x24", "-nolisten", "tcp"],
                             pass_fds=(w,), **QUIET)
        self.procs.append(x)
        os.close(w)
        number = b""
        with os.fdopen(r, "rb") as f:
            while not number.endswith(b"\n"):
                c = f.read(1)
                if not c:
                    raise AssertionError("Xvfb did not start")
                number += c
        self.display = ":" + number.decode().strip()
        self.procs.append(subprocess.Popen(["openbox"], env=dict(os.environ, DISPLAY=self.display), **QUIET))
        self.stop_server()
        if not os.path.exists(os.path.join(self.prefix, "system.reg")):
            subprocess.run(["wineboot", "-i"], env=dict(os.environ, **self.wine_env()), timeout=300, check=True,
                           **QUIET)
            self.wine("reg", "add", "HKLM\\Software\\Microsoft\\Windows NT\\CurrentVersion\\AeDebug", "/v",
                      "Debugger", "/t", "REG_SZ", "/d", "", "/f")
        self.wine("reg", "add", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels", "/t", "REG_DWORD", "/d",
                  str(self.dpi), "/f")
        # The scaling is read when the wineserver starts.
        self.stop_server()
        return self

    def close(self):
        if self.display:
            self.stop_server()
        for p in reversed(self.procs):
            p.terminate()
            try:
                p.wait(timeout=10)
            except subprocess.TimeoutExpired:
                p.kill()
                p.wait()
        self.procs = []

    def __enter__(self):
        try:
            return self.start()
        except BaseException:
            self.close()
            raise

    def __exit__(self, *exc):
        self.close()

    def run(self, release, *args, env=None, timeout=180):
        """Runs the release's Windows program on this desk until it ends;
        answers (exit code, log messages)."""
        release.proc = subprocess.run(["wine", release.exe, *args], cwd=release.dir, env=self.env(env),
                                      timeout=timeout, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        return release.proc.returncode, release.log()


def wait_until(check, timeout, step=0.1):
    """Calls check until it answers something true; answers that, or None at the timeout."""
    end = time.time() + timeout
    while time.time() < end:
        got = check()
        if got:
            return got
        time.sleep(step)
    return None
