"""The driver starts on the reference board, and the board gives it what the stock firmware does not."""

import re
import subprocess

import pytest

from machine import BUILD, ROOT
from test_post import ACCENT, PASSWORD_RECORD, shows
from variable_store import GLOBAL, SETUP

BOARD_CHECK = BUILD / "firmware/board_check.efi"


def reported_variables(machine):
    """The global variables as the board check last listed them."""
    listing = machine.serial().rpartition("start setup driver")[2]
    pairs = re.findall(r"check: variable (\S+) = (\w*)", listing)
    assert len(pairs) == len(dict(pairs)), "a variable is listed twice"
    return {name: bytes.fromhex(value) for name, value in pairs}


def test_the_board_starts_the_driver(machine):
    boot_to_setup_and_another = (0x41).to_bytes(8, "little")
    machine.variables.set("OsIndications", GLOBAL, boot_to_setup_and_another)
    machine.start()
    machine.wait_for_serial("board: start setup driver: Success")
    machine.wait_for_serial("board: devices connected")

    # The driver-entry hook has taken the operating system's request.
    assert machine.variables.get("OsIndications") == (0x40).to_bytes(8, "little")
    assert len(machine.variables.get("Setup", SETUP)) == 456
    # The logo is at the monitor's native resolution; setup then takes the mode that the board makes 1024 x 768.
    machine.wait_for_screen(lambda screen: screen.size == (1024, 768), "setup's mode")


def test_what_a_driver_sees(machine):
    machine.start(application=BOARD_CHECK)
    machine.wait_for_serial("check: done")
    log = machine.serial()
    variables = reported_variables(machine)

    assert "check: driver came from a volume: 1" in log
    assert "check: en-US is English\ncheck: de-DE is Deutsch" in log
    assert set(re.findall(r"first wide mode has (\d+) rows, and gives (\d+)", log)) == {("768", "768")}
    assert variables["PlatformLangCodes"] == b"en-US;fr-FR;zh-cht;chs;ja-JP;de-DE;es-ES;ru-RU;ko-KR\0"
    assert variables["OsIndicationsSupported"] == (1).to_bytes(8, "little")
    assert not [name for name in variables if re.fullmatch("Key[0-9A-F]{4}", name)]
    firmware_volume_node = bytes([4, 7, 20, 0])
    assert not [name for name, value in variables.items() if name.startswith("Boot") and firmware_volume_node in value]


def test_settings_survive_a_reset_and_a_restart(machine):
    machine.start(application=BOARD_CHECK)
    machine.wait_for_serial("check: start 1: Success")
    assert reported_variables(machine)["PlatformLang"] == b"en-US\0"

    for starts, start_again in ((2, machine.reset), (3, machine.restart)):
        start_again()
        machine.wait_for_serial(f"check: start {starts}: Success")
        variables = reported_variables(machine)
        assert (variables["PlatformLang"], variables["Timeout"]) == (b"ja-JP\0", b"\xff\xff")
        assert machine.variables.get("Setup", SETUP)[-1] == starts
    assert machine.variables.get("PlatformLang") == b"ja-JP\0"


def test_without_its_setup_data_the_driver_fails_and_leaves_nothing(machine):
    machine.start(application=BOARD_CHECK, volume=BUILD / "firmware/no_setup_data.fv")
    machine.wait_for_serial("board: start setup driver: Not Found")
    machine.wait_for_serial("check: done")
    assert "check: POST services: 0" in machine.serial()
    assert "is English" not in machine.serial()
    assert "OsIndicationsSupported" not in reported_variables(machine)


def test_without_its_post_services_the_driver_still_shows_the_post_screen(machine):
    machine.variables.set(*PASSWORD_RECORD, bytes(80) + bytes([1]))
    machine.start(application=BUILD / "firmware/entry_check.efi")
    machine.wait_for_serial("setup: post services: Out of Resources")
    machine.wait_for_serial("board: start setup driver: Success")
    machine.wait_for_serial("board: find POST services: Not Found")
    machine.wait_for_screen(lambda picture: shows(picture, ACCENT, 0.2, 0.5), "the logo")


def test_keys_reach_the_firmware_as_typed(machine):
    text = "aZ7 !@#$%^&*()-_=+[]{}\\|;:'\"`~,.<>/?"
    scan_codes = {"del": 8, "f10": 20, "pagedown": 10, "esc": 23}
    machine.start(application=BOARD_CHECK)
    machine.wait_for_serial("check: done")
    # The keyboard's queue is short and a busy machine polls it late, so each key waits for the check to report it.
    keys = []
    for chord, expected in [(character, (0, ord(character))) for character in text] + [
            ((name, (scan, 0))) for name, scan in scan_codes.items()]:
        machine.type(chord) if chord not in scan_codes else machine.press(chord)
        keys.append(tuple(map(int, machine.wait_for_serial(r"check: key (\d+) (\d+)").groups())))
        assert keys[-1] == expected, keys


def run_script(*arguments):
    return subprocess.run([ROOT / "scripts/run", "--no-build", *arguments], capture_output=True, text=True)


def test_fresh_forgets_settings_and_files(machine):
    machine.variables.set("Setup", SETUP, b"mine")
    machine.stick.write("profiles/mine.cmo", b"mine")
    run_script("--prepare", "--state", machine.state).check_returncode()
    assert machine.variables.get("Setup", SETUP) == machine.stick.read("profiles/mine.cmo") == b"mine"

    run_script("--prepare", "--state", machine.state, "--fresh").check_returncode()
    assert machine.variables.get("Setup", SETUP) is None
    assert "profiles/mine.cmo" not in machine.stick.files()


@pytest.mark.parametrize("arguments, complaint", [
    (["--headles"], "unknown option '--headles'"),
    (["--state"], "--state needs a path"),
    (["--fresh"], "already running"),
])
def test_mistakes_get_one_line(machine, arguments, complaint):
    machine.start("-S")
    result = run_script("--headless", "--state", machine.state, *arguments)
    assert result.returncode != 0
    assert result.stderr.count("\n") == 1 and complaint in result.stderr
