"""What is changed on the forms is there after a save and a restart, and only then."""

import struct

from test_advanced_page import FORM_AREA, TAB_POSITIONS, TABS_Y, enter_advanced_page, expect_form
from test_boot import add_option, next_boot, set_numbers
from test_easy_page import enter_easy_page
from variable_store import SETUP

LOG = "BiosEventLog", "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"
LIGHTING = "SetupLedData", SETUP
DIALOG_AREA = (256, 240, 768, 560)


def press(machine, *keys):
    for key in keys:
        machine.press(key)
        machine.wait_for_still_screen(FORM_AREA, 0.15)


def open_tab(machine, tab):
    machine.click(TAB_POSITIONS[tab], TABS_Y)
    expect_form(machine, tab)
    machine.wait_for_still_screen(FORM_AREA)


def save_and_reset(machine):
    press(machine, "f10")
    machine.press("enter")
    machine.wait_for_event("RESET")


def change_the_lighting(machine):
    open_tab(machine, "Advanced")
    press(machine, *["down"] * 3, "enter")
    expect_form(machine, r"Advanced\\Onboard Devices")
    press(machine, "enter", "up", "enter", "enter", "down", "enter")  # The audio controller: off, and on again.
    press(machine, "end", "up")
    machine.type("12ab\n")
    # With the lights off their colour is greyed, so the focus passes it on the way to the submenu.
    press(machine, *["up"] * 3, "enter", "up", "enter", "down", "down", "enter")
    expect_form(machine, r"Advanced\\Onboard Devices\\Serial Port")


def test_changes_are_stored_and_logged_by_a_save_alone(machine):
    enter_advanced_page(machine)
    before = [machine.variables.get(*variable) for variable in (("Setup", SETUP), LIGHTING, LOG)]
    change_the_lighting(machine)
    press(machine, "esc", "esc", "esc", "enter")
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
    press(machine, *["down"] * 4, "enter", "down", "enter")
    press(machine, *["down"] * 3, "enter", *["down"] * 3, "enter", "enter")
    save_and_reset(machine)
    assert next_boot(machine) == "DISK1 by Boot0001"
    assert machine.variables.get("BootOrder") == struct.pack("<2H", 1, 0)
    assert machine.variables.get("Boot0010") is None


def test_rows_that_a_choice_hides_follow_it_at_once(machine):
    def has_third_row(picture):
        return any(max(pixel) > 100 for pixel in picture.crop((32, 220, 460, 244)).getdata())

    enter_advanced_page(machine)
    open_tab(machine, "Advanced")
    press(machine, "down", "enter")
    expect_form(machine, r"Advanced\\Trusted Computing")
    assert not has_third_row(machine.wait_for_still_screen(FORM_AREA, 0.3))
    for shown in (True, False):
        machine.click(600, 190)
        machine.wait_for_still_screen(FORM_AREA, 0.3)
        press(machine, "down" if shown else "up", "enter")
        assert has_third_row(machine.wait_for_still_screen(FORM_AREA, 0.3)) == shown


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
