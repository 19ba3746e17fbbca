"""What the Orca screen reader says of the program, heard from its debug log.

Each test class gets a private desktop of its own: an X display (Xvfb) with a
window manager (openbox), a session bus, the accessibility bus and Orca, with
speech off but every phrase it would speak written to its debug log as a
"SPEECH OUTPUT: '...'" line. Each test starts the real program afresh, presses
Enter on the start dialog, waits until Orca has presented the main window
(the focus is then in the printer list), sends real keys (xdotool) and waits
for what Orca says after them.

A test of a spoken phrase is two lines, a method of a class derived from
ScreenReaderTest in one of the test_*.py modules here. Tests in the document
start there, from the setUp() of their class:

    class DocumentCaretTest(screen_reader.ScreenReaderTest):
        def setUp(self):
            super().setUp()
            self.focus_document()

        def test_down_speaks_the_second_line(self):
            self.press("Down")
            self.assertSpoken("words of the second line")

press() takes xdotool key names ("Tab", "shift+Tab", "ctrl+End", "Up"; several
are pressed one after the other), and assertSpoken() waits, within a generous
bound, until Orca has said the words after those keys; when it does not, the
test fails quoting every phrase Orca did say. Orca often speaks one object as
several phrases ('Выберите принтер combo box.', 'пусто.'): the words are looked
for in the phrases joined by spaces. assertNotSpoken() checks that words were
not said once Orca has finished speaking; press_until() presses a key until
Orca says given words, to reach a control. Every test also fails when Orca was
sent something it cannot speak (its "bad content sent to speak()").

A new module test_NAME.py is registered by adding NAME to the list in this
folder's CMakeLists.txt. The program comes from $MORAVEL_PROGRAM; the modules
run inside the private print scheduler (tests/print/with-scheduler.sh), whose
printers the program lists. With $MORAVEL_ORCA_LOGS naming a folder, each
class leaves Orca's whole log there as CLASS.log. Everything started here is
stopped and its temporary folder removed when the class is done, also when a
test fails, a start times out or the run is ended by a signal.
"""

import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

# Bounds, in seconds. They are only ever waited out in full when something is
# wrong; on a loaded two-core machine the program's first start takes several
# seconds, hence the room.
SERVICE_START = 30
ORCA_START = 60
PROGRAM_START = 120
PHRASE = 30
QUIET = 1.0  # Orca counts as done speaking after this long without a phrase
STOP = 10

HERE = Path(__file__).resolve().parent
ORCA = "/usr/bin/orca"
AT_SPI_BUS = "/usr/libexec/at-spi-bus-launcher"
# A phrase as Orca logs it: its text in quotes, then the voice it is spoken in.
SPEECH = re.compile(r"^\S+ - SPEECH OUTPUT: '(.*?)'(?: voice=\S+)? ?\{.*\}$",
                    re.MULTILINE)
# Orca indents the further lines of a text that has several.
CONTINUED = "\n" + " " * 18
BAD_CONTENT = "bad content sent to speak()"


class HarnessError(Exception):
    """A service of the private desktop did not start."""


def _wait_for(what, check, timeout):
    deadline = time.monotonic() + timeout
    while not check():
        if time.monotonic() > deadline:
            raise HarnessError("timed out after %d s waiting for %s" % (timeout, what))
        time.sleep(0.1)


def _interpreter_of(script):
    # Orca's modules are built for the system's Python, which need not be the
    # one running these tests.
    with open(script, "rb") as f:
        first = f.readline().decode()
    return first[2:].split()[0] if first.startswith("#!") else sys.executable


def _require(*tools):
    missing = [tool for tool in tools if not shutil.which(tool)]
    if missing:
        # A skip here would hide a missing install step.
        raise HarnessError("not installed: %s (see scripts/install-deps.sh)"
                           % ", ".join(missing))


class Desktop:
    """Xvfb, openbox, a session bus, the accessibility bus and Orca, all in a
    temporary folder that serves as their HOME, XDG_CONFIG_HOME,
    XDG_RUNTIME_DIR, XDG_CACHE_HOME and TMPDIR."""

    SERVICES = ("Xvfb", "dbus-daemon", "at-spi-bus-launcher", "openbox", "orca")

    def __init__(self, name):
        self.name = name
        self.root = Path(tempfile.mkdtemp(prefix="moravel-orca."))
        _desktops.append(self)
        self.log = self.root / "orca.log"
        self._processes = []  # (name, Popen), in the order started
        folders = {name: self.root / name
                   for name in ("home", "config", "runtime", "cache", "tmp")}
        for folder in folders.values():
            folder.mkdir(mode=0o700)
        self.env = {k: v for k, v in os.environ.items()
                    if not k.startswith(("DBUS_", "AT_SPI_", "WAYLAND_", "XDG_SESSION",
                                         "XAUTHORITY", "DISPLAY", "LANGUAGE"))}
        self.env.update({
            "HOME": str(folders["home"]),
            "XDG_CONFIG_HOME": str(folders["config"]),
            "XDG_RUNTIME_DIR": str(folders["runtime"]),
            "XDG_CACHE_HOME": str(folders["cache"]),
            "TMPDIR": str(folders["tmp"]),
            # Orca's own words (roles, states) in English, as the tests have them.
            "LANG": "C.UTF-8",
            "LC_ALL": "C.UTF-8",
            # Every process of this desktop carries it, those a bus starts on
            # demand too; stop() finds them by it.
            "MORAVEL_SCREEN_READER_DESKTOP": str(self.root),
        })

    # ---- starting -----------------------------------------------------------

    def start(self):
        _require("Xvfb", "openbox", "dbus-daemon", "dbus-send", "xprop", "xdotool",
                 ORCA, AT_SPI_BUS)

        display = self._spawn_and_read("Xvfb", lambda fd: [
            "Xvfb", "-displayfd", str(fd), "-screen", "0", "1280x1024x24",
            "-nolisten", "tcp"])
        self.env["DISPLAY"] = ":" + display
        bus = "unix:path=%s/bus" % self.env["XDG_RUNTIME_DIR"]
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self._spawn_and_read(
            "dbus-daemon", lambda fd: ["dbus-daemon", "--session", "--nofork",
                                       "--address=" + bus, "--print-address=%d" % fd])

        self._spawn("at-spi-bus-launcher", [AT_SPI_BUS, "--launch-immediately"])
        _wait_for("the accessibility bus", lambda: self._bus_has("org.a11y.Bus"),
                  SERVICE_START)

        self._spawn("openbox", ["openbox", "--sm-disable"])
        _wait_for("the window manager", self._window_manager_runs, SERVICE_START)

        self._spawn("orca", [_interpreter_of(ORCA), str(HERE / "launch_orca.py"),
                             "--debug-file", str(self.log), "-d", "speech",
                             "-d", "braille", "-d", "main-window", "-d", "splash-window"])
        # Its last word on starting, once its listeners are in place.
        _wait_for("Orca to start", lambda: "ORCA: Starting registry" in self.log_since(),
                  ORCA_START)

    def _spawn(self, name, argv, env=None, **kwargs):
        with open(self.root / ("%s.out" % name), "wb") as out:
            process = subprocess.Popen(argv, env=env or self.env, stdin=subprocess.DEVNULL,
                                       stdout=out, stderr=subprocess.STDOUT,
                                       start_new_session=True, **kwargs)
        self._processes.append((name, process))
        return process

    def _spawn_and_read(self, name, argv_for):
        """Starts a service that writes a line to a file descriptor (the one
        given to argv_for) once it is ready; returns that line."""
        read, write = os.pipe()
        try:
            try:
                self._spawn(name, argv_for(write), pass_fds=(write,))
            finally:
                os.close(write)
            # The line may come in pieces (Xvfb writes the number, then the
            # newline), and the writer dies if the pipe is closed in between.
            deadline = time.monotonic() + SERVICE_START
            line = b""
            while not line.endswith(b"\n"):
                left = max(0, deadline - time.monotonic())
                if not select.select([read], [], [], left)[0]:
                    raise HarnessError("timed out waiting for %s" % name)
                piece = os.read(read, 4096)
                if not piece:
                    raise HarnessError("%s did not start" % name)
                line += piece
            return line.decode().strip()
        finally:
            os.close(read)

    def _bus_has(self, name):
        reply = subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--reply-timeout=2000",
             "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
             "org.freedesktop.DBus.NameHasOwner", "string:" + name],
            env=self.env, capture_output=True, text=True, timeout=10)
        return "boolean true" in reply.stdout

    def _window_manager_runs(self):
        reply = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                               env=self.env, capture_output=True, text=True, timeout=10)
        return "window id" in reply.stdout

    def output_of(self, name):
        """The end of what a service or the program wrote to its terminal."""
        path = self.root / ("%s.out" % name)
        return path.read_text(errors="replace")[-4000:] if path.exists() else ""

    # ---- the log --------------------------------------------------------------

    def mark(self):
        """A place in the log: phrases(since=mark) are those spoken after it."""
        try:
            return self.log.stat().st_size
        except FileNotFoundError:
            return 0

    def log_since(self, mark=0):
        try:
            with open(self.log, "rb") as log:
                log.seek(mark)
                return log.read().decode("utf-8", errors="replace")
        except FileNotFoundError:
            return ""

    def phrases(self, since=0):
        """The phrases spoken after `since`, in order."""
        text = self.log_since(since).replace(CONTINUED, "\r")
        return [phrase.replace("\r", "\n") for phrase in SPEECH.findall(text)]

    def wait_quiet(self, since=0, timeout=PHRASE):
        """Waits until Orca has said nothing new for QUIET seconds."""
        deadline = time.monotonic() + timeout
        count, changed = -1, time.monotonic()
        while time.monotonic() < deadline:
            now = len(self.phrases(since))
            if now != count:
                count, changed = now, time.monotonic()
            elif time.monotonic() - changed >= QUIET:
                return
            time.sleep(0.1)

    def keys(self, *keys):
        subprocess.run(["xdotool", "key", "--delay", "150", *keys], env=self.env,
                       check=True, timeout=30)

    # ---- the program, and stopping -------------------------------------------

    def start_program(self, argv, env):
        """Starts the program under test on this desktop, with `env` over the
        desktop's environment. Its cache is the caller's own (the program's
        tests share the engine's profile there)."""
        cache = {k: v for k, v in os.environ.items() if k == "XDG_CACHE_HOME"}
        return self._spawn("program", argv, env={**self.env, **cache, **env})

    def stop_process(self, process):
        if process.poll() is None:
            process.terminate()
            try:
                process.wait(STOP)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait(STOP)
        # Whatever it started in its session goes with it.
        _kill_session(process.pid)

    def stop(self):
        for _, process in reversed(self._processes):
            self.stop_process(process)
        keep = os.environ.get("MORAVEL_ORCA_LOGS")
        if keep and self.log.exists():
            shutil.copyfile(self.log, Path(keep) / ("%s.log" % self.name))
        # The buses start services on demand (dconf, the registry); they are
        # in no session of ours, but they carry our mark.
        for pid in _processes_marked(str(self.root)):
            _kill(pid, signal.SIGKILL)
        shutil.rmtree(self.root, ignore_errors=True)
        if self in _desktops:
            _desktops.remove(self)

    def failure_report(self, error):
        services = "".join("--- %s ---\n%s\n" % (name, self.output_of(name))
                           for name in self.SERVICES)
        return "%s\n%s--- Orca's log, last lines ---\n%s" % (
            error, services, self.log_since()[-3000:])


# The desktops not yet stopped, for a run that is ended from outside.
_desktops = []


def _stop_on_signal(signum, frame):
    for desktop in list(_desktops):
        desktop.stop()
    os._exit(128 + signum)


def _kill(pid, sig):
    try:
        os.kill(pid, sig)
    except ProcessLookupError:
        pass


def _proc_pids():
    return [int(p) for p in os.listdir("/proc") if p.isdigit() and int(p) != os.getpid()]


def _kill_session(sid):
    for pid in _proc_pids():
        try:
            if os.getsid(pid) == sid:
                _kill(pid, signal.SIGKILL)
        except (ProcessLookupError, PermissionError):
            pass


def _processes_marked(root):
    mark = ("MORAVEL_SCREEN_READER_DESKTOP=%s" % root).encode()
    found = []
    for pid in _proc_pids():
        try:
            if mark in Path("/proc/%d/environ" % pid).read_bytes().split(b"\0"):
                found.append(pid)
        except OSError:
            pass
    return found


def _quoted(phrases):
    return "\n".join("  %r" % p for p in phrases) if phrases else "  (nothing)"


class ScreenReaderTest(unittest.TestCase):
    """Starts the program under Orca for every test, with the main window up
    and presented; see the module's documentation."""

    # Said when the start dialog has the focus, and when the main window has
    # presented its document and the focus is in the printer list.
    START_PHRASE = "Start push button"
    READY_PHRASE = "Выберите принтер combo box"

    @classmethod
    def setUpClass(cls):
        cls.program = os.environ.get("MORAVEL_PROGRAM", "")
        if not os.access(cls.program, os.X_OK):
            raise HarnessError("MORAVEL_PROGRAM names no program: %r" % cls.program)
        desktop = Desktop(cls.__name__)
        cls.addClassCleanup(desktop.stop)
        try:
            desktop.start()
        except HarnessError as error:
            raise HarnessError(desktop.failure_report(error)) from None
        cls.desktop = desktop

    def setUp(self):
        self.last_keys = []
        self._mark = self._test_start = self.desktop.mark()
        self._process = self.desktop.start_program(
            [self.program],
            {"QT_QPA_PLATFORM": "xcb", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
        self.addCleanup(self.desktop.stop_process, self._process)
        self.assertSpoken(self.START_PHRASE, timeout=PROGRAM_START)
        self.press("Return")
        self.assertSpoken(self.READY_PHRASE, timeout=PROGRAM_START)
        self.desktop.wait_quiet(self._mark)

    def tearDown(self):
        # Checked for every test: nothing Orca was handed is unspeakable.
        bad = [line for line in self.desktop.log_since(self._test_start).splitlines()
               if BAD_CONTENT in line]
        self.assertEqual(bad, [], "Orca was sent what it cannot speak")

    # ---- what a test uses ------------------------------------------------------

    def press(self, *keys):
        """Sends the keys as the user would; what Orca says from here on is
        what the next assertions look at. (Right after setUp() the last key
        is the Enter on the start dialog.)"""
        self._mark = self.desktop.mark()
        self.last_keys = list(keys)
        self.desktop.keys(*keys)

    def spoken(self):
        """The phrases Orca has spoken since the last press(), in order."""
        return self.desktop.phrases(self._mark)

    def said(self):
        """What Orca has said since the last press(): its phrases joined by
        spaces."""
        return " ".join(self.spoken())

    def assertSpoken(self, words, timeout=PHRASE):
        """Waits until Orca has said `words` after the last press(); returns
        all it said by then."""
        deadline = time.monotonic() + timeout
        while True:
            said = self.said()
            if words in said:
                return said
            if self._process.poll() is not None:
                self.fail("the program ended (status %s) before Orca said %r after %s;"
                          " it said:\n%s\n--- the program's output ---\n%s"
                          % (self._process.returncode, words, self.last_keys,
                             _quoted(self.spoken()), self.desktop.output_of("program")))
            if time.monotonic() > deadline:
                self.fail("Orca did not say %r within %d s after %s; it said:\n%s"
                          % (words, timeout, self.last_keys, _quoted(self.spoken())))
            time.sleep(0.1)

    def assertNotSpoken(self, words):
        """Once Orca has finished speaking, it has not said `words` since the
        last press()."""
        self.desktop.wait_quiet(self._mark)
        self.assertNotIn(words, self.said(), "Orca said it after %s; all it said:\n%s"
                         % (self.last_keys, _quoted(self.spoken())))

    def press_until(self, key, words, limit=15):
        """Presses `key` until Orca says `words`, at most `limit` times."""
        for _ in range(limit):
            self.press(key)
            self.desktop.wait_quiet(self._mark)
            if words in self.said():
                return
        self.fail("%d presses of %s never made Orca say %r" % (limit, key, words))

    def focus_document(self):
        """Moves the focus from the printer list (where it is after setUp())
        back to the document, and waits until Orca has presented it."""
        self.press("shift+Tab")
        self.assertSpoken("document frame")
        self.desktop.wait_quiet(self._mark)


def main():
    """Runs the calling module's tests; the exit status is unittest's."""
    # A run ended from outside (ctest's timeout, Ctrl+C) takes its desktop
    # down all the same.
    for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(signum, _stop_on_signal)
    unittest.main(module="__main__", verbosity=2)


if __name__ == "__main__":
    sys.exit("import this module from a test module")
