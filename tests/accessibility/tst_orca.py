#!/usr/bin/python3
"""The window as a blind user meets it: driven by keys, heard through the real Orca.

Starts Orca and the real zev4800 on a virtual display with a session bus and the accessibility
bus of their own, presses keys with xdotool as a keyboard user does, and reads what Orca says
from its debug log (each phrase a "SPEECH OUTPUT" line; no speech daemon is needed). In English
and in Chinese: the end of a read of the demo radio (rh4800-sim) is spoken without a key press,
the grid is a table of the 16 channels with the column titles as its headers and an edited
cell is spoken with its new value, the option boxes and the model selector are spoken with
their value on focus and when it changes, and no control or menu item is spoken with an
access-key mark.

Usage: tst_orca.py PROGRAM_FOLDER PLAN_FILE

Exits 77 (ctest's skip code) when Orca, xdotool or the accessibility packages are missing.
"""

import os
import pty
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

import tst_accessibility as bus

# Generous limits that only stop a broken run from hanging; nothing measures time with them.
ORCA_LIMIT_S = 40
SPEECH_LIMIT_S = 30

HEARD = {
    "english": {
        "read_finished": "Read finished: successes 1",
        "model": "Model:",
        "model_value": "136-174MHz",
        "squelch": "Squelch Level",
        "squelch_value": "2",
        "squelch_next": "3",
        "edit_menu": "alt+e",
        "edit_first_item": "Read",
        "read_dialog": "Read dialog",
        "channel_10": "Channel 10, RX Freq",
        "channel_10_edited": "Channel 10, RX Freq, 146.50000",
        "rx_title": "RX Freq",
    },
    "chinese": {
        "read_finished": "读频完成：成功 1 次",
        "model": "型号",
        "model_value": "136-174MHz",
        "squelch": "静噪电平",
        "squelch_value": "2",
        "squelch_next": "3",
        "edit_menu": "alt+p",  # 编辑(P)
        "edit_first_item": "读频",
        "read_dialog": "读频 dialog",
        "channel_10": "信道 10，接收频率",
        "channel_10_edited": "信道 10，接收频率，146.50000",
        "rx_title": "接收频率",
    },
}


class Orca:
    """Orca started as a desktop starts it, before the program, writing its debug log to a
    terminal of ours: Python writes a file line by line only to a terminal, so each phrase is
    there as soon as it is spoken."""

    def __init__(self, folder):
        self.master, self.slave = pty.openpty()
        self.chunks = []
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()
        environment = dict(os.environ)
        environment["HOME"] = os.path.join(folder, "orca-home")
        os.makedirs(environment["HOME"])
        # No speech daemon: what Orca would say is in its debug log.
        environment["SPEECHD_ADDRESS"] = "unix_socket:/nonexistent/speech-dispatcher"
        self.output = os.path.join(folder, "orca.out")
        with open(self.output, "wb") as output:
            self.process = subprocess.Popen(
                ["orca", "--debug-file=" + os.ttyname(self.slave)], env=environment,
                stdin=subprocess.DEVNULL, stdout=output, stderr=subprocess.STDOUT)

    def _read(self):
        while True:
            try:
                chunk = os.read(self.master, 65536)
            except OSError:
                return
            if not chunk:
                return
            self.chunks.append(chunk)

    def log(self):
        return b"".join(self.chunks).decode("utf-8", errors="replace").replace("\r", "")

    def spoken(self):
        return re.findall(r"SPEECH OUTPUT: '(.*?)'", self.log(), re.S)

    def wait_to_hear(self, phrase, after, limit_s=SPEECH_LIMIT_S):
        """Whether a phrase spoken after the first `after` ones holds phrase, in time."""
        found = bus.wait_for(lambda: any(phrase in line for line in self.spoken()[after:]),
                             limit_s)
        return found is not None

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        bus.wait_for(lambda: not other_orcas(), ORCA_LIMIT_S)
        os.close(self.slave)
        os.close(self.master)


def keys(*names):
    """Each key as a person presses it: a modifier held down first and let go last, with time
    between, so that a slow screen reader, which hears every key before the window does, keeps
    them in order."""
    for name in names:
        *modifiers, key = name.split("+")
        for modifier in modifiers:
            subprocess.run(["xdotool", "keydown", modifier], check=False)
            time.sleep(0.3)
        subprocess.run(["xdotool", "key", key], check=False)
        time.sleep(0.3)
        for modifier in reversed(modifiers):
            subprocess.run(["xdotool", "keyup", modifier], check=False)
        time.sleep(0.5)


def focus_window(program):
    """The X input focus on the program's main window, as a click on it gives."""
    found = bus.wait_for(lambda: subprocess.run(
        ["xdotool", "search", "--onlyvisible", "--pid", str(program.process.pid), "--name",
         "ZEV4800"], capture_output=True, text=True).stdout.split(), bus.START_LIMIT_S)
    if found:
        subprocess.run(["xdotool", "windowfocus", "--sync", found[0]], check=False)
    return bool(found)


def check_heard(orca, language, after, phrase, what):
    heard = orca.wait_to_hear(phrase, after)
    bus.check(heard, "%s: %s: Orca says %r; it said %r"
              % (language, what, phrase, orca.spoken()[after:]))


def check_language(bin_folder, plan_file, radio_terminal, language, folder):
    expected = HEARD[language]
    orca = Orca(folder)
    program = None
    try:
        if not bus.wait_for(orca.spoken, ORCA_LIMIT_S):
            with open(orca.output, errors="replace") as output:
                bus.check(False, language + ": Orca started and spoke: " + output.read()[-2000:])
            return
        program = bus.Program(bin_folder, language, plan_file, radio_terminal,
                              first_port=radio_terminal)
        application = bus.wait_for(
            lambda: bus.window_ready(bus.find_application("ZEV4800"), language),
            bus.START_LIMIT_S)
        bus.check(application is not None, language + ": the window is on the accessibility bus")
        if application is None or not focus_window(program):
            bus.check(False, language + ": the window takes the keyboard")
            return

        # A read by keys: its end is spoken with nothing pressed after Enter.
        before = len(orca.spoken())
        keys("ctrl+r")
        check_heard(orca, language, before, expected["read_dialog"], "the read dialog")
        keys("Return")
        check_heard(orca, language, before, expected["read_finished"], "the end of a read")
        keys("Escape")
        time.sleep(2)  # the window manager gives the main window the keyboard back

        # The grid, back on the cell it left: channel 10 is row 10 of 16, under its title.
        before = len(orca.spoken())
        keys(*["Down"] * 9)
        check_heard(orca, language, before, expected["channel_10"], "channel 10's cell")
        time.sleep(1)
        before = len(orca.spoken())
        keys("1", "4", "6", "period", "5", "Return")
        check_heard(orca, language, before, expected["channel_10_edited"], "the edited cell")
        time.sleep(1)
        before = len(orca.spoken())
        keys("KP_Enter")  # Where Am I
        check_heard(orca, language, before, "row 10 of 16", "the cell's place in the table")
        spoken = [line.strip(" .") for line in orca.spoken()[before:]]
        bus.check(expected["rx_title"] in spoken and not any(line.isdigit() for line in spoken),
                  "%s: the cell's column header is its title %r: %r"
                  % (language, expected["rx_title"], spoken))

        # The model selector, reached by its access key, with its value.
        before = controls_from = len(orca.spoken())
        keys("alt+m")
        check_heard(orca, language, before, expected["model"], "the model selector")
        check_heard(orca, language, before, expected["model_value"], "the model's value")

        # The function options by the Edit menu: the first box and its value, then a new value.
        # Each key waits for what it opens: Orca hears keys before the window does, and slowly
        # on a busy machine.
        time.sleep(1)
        before = len(orca.spoken())
        keys(expected["edit_menu"])
        check_heard(orca, language, before, expected["edit_first_item"], "the Edit menu")
        before = len(orca.spoken())
        keys("f")
        check_heard(orca, language, before, expected["squelch"], "the squelch box")
        spoken = orca.spoken()[before:]
        at = next((i for i, line in enumerate(spoken) if expected["squelch"] in line), None)
        bus.check(at is not None and any(line.strip(" .") == expected["squelch_value"]
                                         for line in spoken[at:at + 3]),
                  "%s: the squelch box is spoken with its value %r: %r"
                  % (language, expected["squelch_value"], spoken))
        before = len(orca.spoken())
        keys("Down")
        check_heard(orca, language, before, expected["squelch_next"], "the changed squelch level")
        keys("Up")

        # What the controls and the menu's items were called.
        marked = [line for line in orca.spoken()[controls_from:]
                  if bus.ACCESS_KEY_MARK.search(line)]
        bus.check(not marked, "%s: a control spoken with an access-key mark: %r"
                  % (language, marked))
    finally:
        if program is not None:
            program.stop()
        orca.stop()


def missing_tools():
    for tool in ("orca", "xdotool", "openbox"):
        if not shutil.which(tool):
            return tool + " (package %s)" % tool
    return bus.missing_tools()


def other_orcas():
    """Orca runs once for a user, across sessions: another one stops ours from starting."""
    return subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"],
                          capture_output=True, text=True).stdout.split()


def inner(arguments):
    bin_folder, plan_file = arguments[0], arguments[1]
    launcher = subprocess.Popen([bus.BUS_LAUNCHER, "--launch-immediately"],
                                stdin=subprocess.DEVNULL)
    # A window manager gives a new dialog the keyboard, as on any desktop.
    window_manager = subprocess.Popen(["openbox", "--sm-disable"], stdin=subprocess.DEVNULL,
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    radio = subprocess.Popen([os.path.join(bin_folder, "rh4800-sim"), "--demo"],
                             stdout=subprocess.PIPE, stdin=subprocess.DEVNULL)
    radio_terminal = radio.stdout.readline().decode().strip()
    try:
        for language in ("english", "chinese"):
            with tempfile.TemporaryDirectory(prefix="zev-orca-") as folder:
                check_language(bin_folder, plan_file, radio_terminal, language, folder)
    finally:
        radio.terminate()
        radio.wait()
        window_manager.terminate()
        window_manager.wait()
        launcher.terminate()
        launcher.wait()
    if bus.failures:
        print("%d check(s) failed" % len(bus.failures))
        return 1
    print("all checks passed")
    return 0


if __name__ == "__main__":
    if other_orcas():
        bus.skip("another Orca of this user is running, and Orca runs once for a user")
    if len(sys.argv) > 1 and sys.argv[1] == "--inner":
        sys.exit(inner(sys.argv[2:]))
    if len(sys.argv) < 3:
        print(__doc__)
        sys.exit(2)
    sys.exit(bus.outer(sys.argv[1:], __file__, missing_tools()))
