"""What is changed on the forms is there after a save and a restart, and only then."""

import random
import re
import struct
import time

import pytest

from test_advanced_page import FORM_AREA, TAB_POSITIONS, TABS_Y, enter_advanced_page, expect_form, show_advanced_page
from test_boot import add_option, next_boot, set_numbers
from test_easy_page import enter_easy_page
from test_fans import REGISTERS, fan_registers
from test_passwords import enter_setup
from variable_store import GLOBAL, SETUP

LOG = "BiosEventLog", "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"
LIGHTING = "SetupLedData", SETUP
SETUP_SIZE, CSM_STATE, PERFORMANCE_MODE = 456, 439, 453
DIALOG_AREA = (256, 240, 768, 560)


def open_tab(machine, tab):
    machine.click(TAB_POSITIONS[tab], TABS_Y)
    expect_form(machine, tab)
    machine.wait_for_still_screen(FORM_AREA)


def save_and_reset(machine):
    machine.key("f10")
    machine.press("enter")
    machine.wait_for_event("RESET")


def change_the_lighting(machine):
    open_tab(machine, "Advanced")
    machine.key(*["down"] * 3, "enter")
    expect_form(machine, r"Advanced\\Onboard Devices")
    machine.key("enter", "up", "enter", "enter", "down", "enter")  # The audio controller: off, and on again.
    machine.key("end", "up")
    # Enter would commit it with nothing to see, so the next key, which leaves the field, commits it.
    machine.type_into("12ab")
    # With the lights off their colour is greyed, so the focus passes it on the way to the submenu.
    machine.key(*["up"] * 3, "enter", "up", "enter", "down", "down", "enter")
    expect_form(machine, r"Advanced\\Onboard Devices\\Serial Port")


def test_changes_are_stored_and_logged_by_a_save_alone(machine):
    enter_advanced_page(machine)
    before = [machine.variables.get(*variable) for variable in (("Setup", SETUP), LIGHTING, LOG)]
    change_the_lighting(machine)
    machine.key("esc", "esc", "esc", "enter")
    machine.stop()
    assert [machine.variables.get(*variable) for variable in (("Setup", SETUP), LIGHTING, LOG)] == before

    enter_advanced_page(machine)
    change_the_lighting(machine)
    save_and_reset(machine)
    next_boot(machine)
    assert machine.variables.get(*LIGHTING)[0] == 0
    assert struct.pack("<I", 0x12AB) in machine.variables.get("Setup", SETUP)
    assert machine.variables.get(*LOG).decode("utf-16-le").split("\0")[1:-1] == [
        "Lighting While Working [On]->[Off]", "Lighting Color (hex RRGGBB) [1cecfe]->[12ab]"]


def test_a_new_boot_order_holds_and_a_deleted_option_stays_gone(machine):
    machine.start()
    next_boot(machine)
    machine.stop()
    add_option(machine, 0x10, "SPARE")
    set_numbers(machine, "BootOrder", 0, 1, 0x10)

    enter_advanced_page(machine)
    open_tab(machine, "Boot")
    machine.key(*["down"] * 4, "enter", "down", "enter")
    machine.key(*["down"] * 3, "enter", *["down"] * 3, "enter", "enter")
    save_and_reset(machine)
    assert next_boot(machine) == "DISK1 by Boot0001"
    assert machine.variables.get("BootOrder") == struct.pack("<2H", 1, 0)
    assert machine.variables.get("Boot0010") is None


def test_rows_that_a_choice_hides_follow_it_at_once(machine):
    def has_third_row(picture):
        return any(max(pixel) > 100 for pixel in picture.crop((32, 220, 460, 244)).getdata())

    enter_advanced_page(machine)
    open_tab(machine, "Advanced")
    machine.key("down", "enter")
    expect_form(machine, r"Advanced\\Trusted Computing")
    assert not has_third_row(machine.wait_for_still_screen(FORM_AREA, 0.3))
    for shown in (True, False):
        machine.click(600, 190)
        machine.wait_for_still_screen(FORM_AREA, 0.3)
        machine.key("down" if shown else "up", "enter")
        assert has_third_row(machine.wait_for_still_screen(FORM_AREA, 0.3)) == shown


@pytest.mark.parametrize("size", [8, 8000])
def test_setup_of_a_wrong_size_is_rebuilt_at_its_own_with_defaults_for_the_rest_and_reported_once(machine, size):
    own = bytes(range(1, 256)) * 32
    machine.variables.set("Setup", SETUP, own[:size])
    enter_setup(machine)
    assert "setup: variable 0 is stored at a wrong size" in machine.serial()
    assert "error 03058001" in machine.serial()
    machine.stop()
    stored = machine.variables.get("Setup", SETUP)
    assert len(stored) == SETUP_SIZE
    assert stored[:min(size, 439)] == own[:min(size, 439)]
    if size < SETUP_SIZE:
        assert (stored[CSM_STATE], stored[PERFORMANCE_MODE]) == (2, 1), "the defaults"

    enter_setup(machine)
    assert "error 03058001" not in machine.serial()
    assert machine.variables.get("Setup", SETUP)[:min(size, 439)] == own[:min(size, 439)]


def test_damaged_fan_records_are_reported_at_post_and_the_settings_stored_repaired(machine):
    enter_setup(machine)
    address = int(re.search(REGISTERS, machine.serial())[1], 16)
    sound = fan_registers(machine, address)
    machine.stop()

    noise = random.Random(4).randbytes(9000)
    machine.variables.set("Ventora", SETUP, noise)
    machine.variables.set("VentoraConfig", SETUP, noise[:74])
    enter_setup(machine)
    serial = machine.serial()
    address = int(re.search(REGISTERS, serial)[1], 16)
    assert fan_registers(machine, address) == sound, "the chip no longer follows the damage that the board programmed"
    assert "setup: Ventora record at 0 replaced by its defaults" in serial
    assert "setup: Ventora stored with its records repaired: Success" in serial
    assert "setup: VentoraConfig record at 0 replaced by its defaults" in serial
    assert "error 03058001" in serial
    show_advanced_page(machine)
    before = machine.wait_for_still_screen(FORM_AREA)
    machine.press("f6")
    machine.wait_for_change(before, FORM_AREA)
    machine.wait_for_still_screen(FORM_AREA)
    machine.stop()
    stored = machine.variables.get("Ventora", SETUP)
    assert len(stored) == 3 * 18 and stored != noise[:54], "repaired, at its own size"
    assert machine.variables.get("VentoraConfig", SETUP) == noise[:74], "setup never writes the factory's curves"

    enter_setup(machine)
    serial = machine.serial()
    assert "setup: Ventora record" not in serial, "reported once"
    assert machine.variables.get("Ventora", SETUP) == stored


def changed_and_saved(machine):
    """The store before and after a save of the same changes, which each start makes alike."""
    enter_advanced_page(machine)
    change_the_lighting(machine)
    image = (machine.state / "vars.fd").read_bytes()
    machine.key("f10")
    begun = time.monotonic()
    machine.press("enter")
    machine.wait_for_event("RESET")
    took = time.monotonic() - begun
    machine.stop()
    return image, took


def same(variables, key):
    """What two saves of the same changes store alike: the log's entries, without the time that heads them."""
    value = variables.get(key)
    return tuple(value.decode("utf-16-le").split("\0")[1:]) if value and key[0] == LOG[0] else value


@pytest.mark.parametrize("moment", [0.05, 0.2, 0.35, 0.5, 0.7, 0.9])
def test_a_power_cut_during_a_save_leaves_each_variable_old_or_new_and_the_machine_starting(machine, moment):
    image, took = changed_and_saved(machine)
    new = machine.variables.all()
    (machine.state / "vars.fd").write_bytes(image)
    old = machine.variables.all()
    written = {key for key in old.keys() | new.keys() if old.get(key) != new.get(key)}
    assert ("Setup", SETUP) in written

    enter_advanced_page(machine)
    change_the_lighting(machine)
    machine.key("f10")
    machine.press("enter")
    # The sweep's moment is a time by its nature: the power goes when it goes.
    time.sleep(moment * took)
    machine.qmp.execute("stop")
    machine.stop()
    cut = machine.variables.all()
    assert {key for key in written if same(cut, key) not in (same(old, key), same(new, key))} == set()

    enter_setup(machine)
    machine.stop()
    stored = machine.variables.all()
    order = struct.unpack(f"<{len(stored[('BootOrder', GLOBAL)]) // 2}H", stored[("BootOrder", GLOBAL)])
    assert order and all((f"Boot{number:04X}", GLOBAL) in stored for number in order)


OVERCLOCKING = "VARSTORE_OCMR_SETTINGS_NAME", "C05FBA7D-7A92-49E0-BCEE-233B14DCA803"
VOLTAGE_MODE, OFFSET_SIGN, OFFSET = 47, 50, 51  # in OVERCLOCKING: offset, lower, and how much
DIALOG_AREA = (232, 286, 792, 482)


def test_a_value_that_a_check_refuses_is_shown_and_never_saved(machine):
    # A voltage lowered by an offset: the form allows no more than 300 mV downwards.
    machine.start()
    machine.wait_for_serial("board: devices connected")
    machine.stop()
    settings = bytearray(machine.variables.get(*OVERCLOCKING))
    settings[VOLTAGE_MODE], settings[OFFSET_SIGN] = 2, 1
    machine.variables.set(*OVERCLOCKING, bytes(settings))

    enter_advanced_page(machine)
    machine.key("f9")
    machine.type_into("voltage offset")
    machine.key("enter")
    machine.type_into("400")
    typed = machine.screenshot()
    machine.press("enter")
    refusal = machine.wait_for_change(typed, DIALOG_AREA)
    machine.wait_for_still_screen(DIALOG_AREA, 0.3)
    machine.press("enter")
    machine.wait_for_change(refusal, DIALOG_AREA)
    machine.key("esc", "f10")
    machine.press("enter")
    machine.wait_for_event("RESET")
    machine.stop()
    assert machine.variables.get(*OVERCLOCKING)[OFFSET:OFFSET + 2] == b"\0\0"


def test_a_text_takes_plus_and_minus_and_a_dragged_boot_order_is_listed(machine):
    field = (479, 490, 796, 516)  # Asset Tag, on the Main tab
    enter_advanced_page(machine)
    shown = machine.screenshot()
    machine.click(68, 503)
    shown = machine.wait_for_change(shown, field)
    for character in "AUDIT-42+":
        machine.type(character)
        shown = machine.wait_for_change(shown, field)
    machine.press("enter")
    machine.wait_for_still_screen(FORM_AREA, 0.3)
    save_and_reset(machine)
    next_boot(machine)
    assert "AUDIT-42+".encode("utf-16-le") in machine.variables.get("Setup", SETUP)
    assert machine.variables.get(*LOG).decode("utf-16-le").split("\0")[1:-1] == ["Asset Tag []->[AUDIT-42+]"]

    boot_list = (744, 392, 992, 488)
    order = machine.variables.get("BootOrder")
    machine.stop()
    enter_easy_page(machine)
    before = machine.wait_for_still_screen(boot_list, 0.3)
    machine.drag((868, 415), (868, 475))
    machine.wait_for_change(before, boot_list)
    shown = machine.wait_for_still_screen(boot_list, 0.3)
    # The fans turn on, so only the middle of the screen, where the list of changes opens, comes to rest.
    machine.press("f10")
    machine.wait_for_change(shown, DIALOG_AREA)
    machine.wait_for_still_screen(DIALOG_AREA, 0.3)
    machine.press("enter")
    machine.wait_for_event("RESET")
    next_boot(machine)
    assert machine.variables.get("BootOrder") == order[2:4] + order[:2]
    assert machine.variables.get(*LOG).decode("utf-16-le").split("\0")[1:-1] == [
        "Boot Option #1 [UEFI OS (Aster SSD 500)]->[UEFI OS (Birch HDD 2000)]",
        "Boot Option #2 [UEFI OS (Birch HDD 2000)]->[UEFI OS (Aster SSD 500)]"]
