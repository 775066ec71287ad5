"""Drives the reference machine in QEMU, for the tests and for one-off scripts. docs/testing.md has examples."""

import re
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from PIL import Image

ROOT = Path(__file__).resolve().parents[2]
sys.path.append(str(ROOT / "tools"))

from disk import Disk
from qmp import Qmp
from variable_store import VariableStore

BUILD = ROOT / "build"
TIMEOUT = 120  # seconds; generous, because machines share the processors and a wait ends as soon as it can

# Where setup's pages and dialogs draw: below the top bar and left of the readings, whose clock and values change.
SETUP_AREA = (0, 120, 832, 720)

_POLL_INTERVAL = 0.05
# The firmware polls its input devices, whose queues are short; so input comes no faster than from a quick person.
_INPUT_INTERVAL = 0.04
_TABLET_RANGE = 0x7FFF

_KEY_ALIASES = {"enter": "ret", "del": "delete", "space": "spc", "pageup": "pgup", "pagedown": "pgdn"}
_PUNCTUATION = {" ": "spc", "\n": "ret", "\t": "tab", "-": "minus", "=": "equal", "[": "bracket_left",
                "]": "bracket_right", "\\": "backslash", ";": "semicolon", "'": "apostrophe", "`": "grave_accent",
                ",": "comma", ".": "dot", "/": "slash"}
_UNSHIFTED = dict(zip('!@#$%^&*()_+{}|:"~<>?', "1234567890-=[]\\;'`,./"))
_ESCAPE_SEQUENCE = re.compile(r"\x1b\[[0-9;=?]*[A-Za-z]")
# The board runs itself and the driver on a stack of its own, painted with this, and says where it lies.
_STACK_LINE = re.compile(r"board: stack at 0x([0-9a-fA-F]+), (\d+) bytes")
_STACK_PAINT = 0x57A0C57A0C57A0C5


def _chord_for(character):
    plain = _UNSHIFTED.get(character, character.lower())
    return ("" if plain == character else "shift+") + _PUNCTUATION.get(plain, plain)


class Machine:
    """One machine and its state. It is off at first, so that variables and files can be put in place."""

    def __init__(self, state=None, secure_boot=False):
        """With `secure_boot`, on the stock firmware's secure-boot build with keys enrolled (scripts/run --help)."""
        self._scratch = tempfile.TemporaryDirectory(prefix="vantrel-")
        self.state = Path(state or self._scratch.name).resolve()
        self.variables = VariableStore(self.state / "vars.fd")
        self.stick = Disk(self.state / "usb.img")
        self.disks = [Disk(self.state / f"disk{number}.img") for number in range(2)]
        self.qmp = None
        self._process = None
        self._command = None
        self._serial_position = 0
        self.deepest_stack = 0  # bytes of the board's own stack ever used, over every start so far
        self._screen_size = (1024, 768)
        self._run = [ROOT / "scripts/run", "--no-build", "--headless", "--state", self.state,
                     *(["--secure-boot"] if secure_boot else [])]
        subprocess.run([*self._run, "--prepare"], check=True)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.stop()
        self._scratch.cleanup()

    # Power

    def start(self, *qemu_arguments, application=None, volume=None, prefix=(), read_only_stick=False):
        """Powers on. `prefix` is a command that runs the rest, for instance in a network namespace. With
        `read_only_stick` the stick is write-protected, at this start and at each restart after it."""
        self._command = [*prefix, *self._run, *(["--read-only-stick"] if read_only_stick else [])]
        if application:
            self._command += ["--application", application]
        if volume:
            self._command += ["--volume", volume]
        self._command += ["--", *qemu_arguments]
        return self._launch()

    def stop(self):
        """Cuts the power."""
        self._measure_stack()
        if self._process:
            self._process.kill()
            self._process.wait()
        if self.qmp:
            self.qmp.close()
        self._process = self.qmp = None

    def restart(self):
        """Powers off and on again, with the same state and arguments. The serial log starts anew."""
        self.stop()
        return self._launch()

    def reset(self):
        """Presses the reset button. Later waits see only what is written to the serial port from now on."""
        self.qmp.execute("stop")
        self._measure_stack()
        self._serial_position = len(self.serial())
        self.qmp.execute("system_reset")
        self.wait_for_event("RESET")
        self.qmp.execute("cont")

    @property
    def running(self):
        return self._process is not None and self._process.poll() is None

    def _launch(self):
        for stale in ("qmp.sock", "serial.log"):
            (self.state / stale).unlink(missing_ok=True)
        self._serial_position = 0
        with (self.state / "qemu.log").open("w") as log:
            self._process = subprocess.Popen(self._command, stdin=subprocess.DEVNULL, stdout=log, stderr=log)
        self.qmp = self.wait_until(self._connect, "the QMP socket")
        return self

    def _connect(self):
        try:
            return Qmp(self.state / "qmp.sock")
        except (FileNotFoundError, ConnectionError):
            return None

    # Waiting

    def wait_until(self, condition, what="a condition", timeout=TIMEOUT):
        """Returns the first true result of `condition`."""
        deadline = time.monotonic() + timeout
        while True:
            was_running = self.running
            if result := condition():
                return result
            if not was_running:
                raise RuntimeError(f"QEMU ended before {what}:\n{(self.state / 'qemu.log').read_text()}")
            if time.monotonic() > deadline:
                raise TimeoutError(f"waited {timeout} s for {what}; the serial log ends:\n{self.serial()[-1500:]}")
            time.sleep(_POLL_INTERVAL)

    def wait_for_event(self, name, timeout=TIMEOUT):
        """Waits for a QMP event, such as "RESET", and consumes it."""
        self.wait_until(lambda: self.qmp.execute("query-status") and name in self.qmp.events, name, timeout)
        self.qmp.events.remove(name)

    def wait_for_serial(self, pattern, timeout=TIMEOUT):
        """Waits for a regular expression to match after the previous match, and returns the match."""
        expression = re.compile(pattern, re.MULTILINE)
        match = self.wait_until(lambda: expression.search(self.serial(), self._serial_position), repr(pattern), timeout)
        self._serial_position = match.end()
        return match

    def wait_for_screen(self, condition, what="a picture", timeout=TIMEOUT):
        """Returns the first screenshot for which `condition` is true."""
        return self.wait_until(lambda: condition(picture := self.screenshot()) and picture, what, timeout)

    def wait_for_change(self, before, box=None, timeout=TIMEOUT):
        """Waits until the screen, or the (left, top, right, bottom) box of it, differs from an earlier screenshot."""
        return self.wait_for_screen(lambda now: now.crop(box) != before.crop(box), "the screen to change", timeout)

    def wait_for_still_screen(self, box=None, seconds=0.5, timeout=TIMEOUT):
        """Waits until the screen, or a box of it, has stayed the same for a while."""
        last, since = None, 0

        def is_still(picture):
            nonlocal last, since
            if picture.crop(box) != last:
                last, since = picture.crop(box), time.monotonic()
            return time.monotonic() - since >= seconds

        return self.wait_for_screen(is_still, "the screen to settle", timeout)

    # Output

    def serial(self):
        """The whole lines written to the serial port since power-on, without terminal control sequences."""
        log = self.state / "serial.log"
        text = log.read_bytes().decode(errors="replace") if log.exists() else ""
        return _ESCAPE_SEQUENCE.sub("", text[:text.rfind("\n") + 1]).replace("\r", "")

    def _measure_stack(self):
        """Reads from the machine's memory how much of the board's stack this start has used."""
        found = _STACK_LINE.findall(self.serial()) if self.running and self.qmp else []
        if not found:
            return
        base, size = int(found[-1][0], 16), int(found[-1][1])
        dump = self.state / "stack.bin"
        self.qmp.execute("pmemsave", val=base, size=size, filename=str(dump))
        memory = dump.read_bytes()
        paint = _STACK_PAINT.to_bytes(8, "little")
        untouched = next((offset for offset in range(0, size, 8) if memory[offset:offset + 8] != paint), size)
        self.deepest_stack = max(self.deepest_stack, size - untouched)

    def screenshot(self, save_as=None):
        dump = self.state / "screen.ppm"
        self.qmp.execute("screendump", filename=str(dump))
        with Image.open(dump) as file:
            picture = file.convert("RGB")
        self._screen_size = picture.size
        if save_as:
            picture.save(save_as)
        return picture

    # Input

    def press(self, *chords):
        """Presses and releases each in turn: "f10", "enter", "ctrl+alt+del". Other names are QEMU's key codes."""
        for chord in chords:
            keys = [{"type": "qcode", "data": _KEY_ALIASES.get(key, key)} for key in chord.lower().split("+")]
            self._send(*(("key", {"key": key, "down": True}) for key in keys),
                       *(("key", {"key": key, "down": False}) for key in reversed(keys)))

    def type(self, text):
        """Types without waiting between keys: for prompts that read every key, such as POST's."""
        self.press(*map(_chord_for, text))

    def press_del_at_post(self):
        """Presses Del once POST waits for its hot keys. Keys sent before anything reads them pile up in the keyboard's
        queue, which a busy machine empties late and which drops what comes past its end, so it is pressed once."""
        self.wait_for_serial(r"^setup: time-out")
        self.press("del")

    def key(self, *chords, box=SETUP_AREA, settle=0.3):
        """Presses each key once the box has settled, and waits for the box to change: the sign that it was taken.
        Setup takes one key a pass and drops the keys queued behind it, so a key sent before the last one shows is
        lost on a slow machine."""
        for chord in chords:
            before = self.wait_for_still_screen(box, settle)
            self.press(chord)
            self.wait_for_change(before, box)

    def type_into(self, text, box=SETUP_AREA, settle=0.3):
        """Types into a field of setup key by key, each once the one before it shows. Enter ends a field."""
        return self.key(*map(_chord_for, text), box=box, settle=settle)

    def move(self, x, y):
        """Puts the pointer on a pixel, in a screen of the last screenshot's size (at first 1024 x 768)."""
        self._send(*(("abs", {"axis": axis, "value": int((position + 0.5) * _TABLET_RANGE / size)})
                     for axis, position, size in zip("xy", (x, y), self._screen_size)))

    def button(self, down, button="left"):
        self._send(("btn", {"button": button, "down": down}))

    def click(self, x, y, button="left", count=1):
        self.move(x, y)
        for _ in range(count):
            self.button(True, button)
            self.button(False, button)

    def drag(self, start, end, steps=8):
        self.move(*start)
        self.button(True)
        for step in range(1, steps + 1):
            self.move(*(a + (b - a) * step // steps for a, b in zip(start, end)))
        self.button(False)

    def wheel(self, steps):
        """Turns the wheel; positive steps scroll down."""
        for _ in range(abs(steps)):
            for down in (True, False):
                self.button(down, "wheel-down" if steps > 0 else "wheel-up")

    def _send(self, *events):
        self.qmp.execute("input-send-event", events=[{"type": kind, "data": data} for kind, data in events])
        time.sleep(_INPUT_INTERVAL)
