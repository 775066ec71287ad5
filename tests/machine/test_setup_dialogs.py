"""A password set in setup guards the next entry, and files written in setup can be read on another computer."""

import io

from PIL import Image
from test_advanced_page import FORM_AREA, TAB_POSITIONS, TABS_Y, enter_advanced_page, expect_form
from test_passwords import FIELD, wait_for_field


def press(machine, *keys):
    """Each of these keys changes what the screen shows."""
    for key in keys:
        before = machine.screenshot()
        machine.press(key)
        machine.wait_for_change(before, FORM_AREA)
        machine.wait_for_still_screen(FORM_AREA, 0.3)


def test_a_saved_administrator_password_is_asked_for(machine):
    enter_advanced_page(machine)
    machine.press("down")
    press(machine, "end", "enter")
    expect_form(machine, r"Main\\Security")
    press(machine, "enter")
    machine.type("boss\nboss\n")
    machine.wait_for_still_screen(FORM_AREA, 0.3)
    press(machine, "enter", "f10")
    machine.press("enter")
    machine.wait_for_event("RESET")

    machine.restart()
    machine.wait_for_serial("board: POST handshake")
    machine.wait_until(lambda: machine.press("del") or bytes(FIELD) * 160 in machine.screenshot().tobytes(), "a prompt")
    wait_for_field(machine, 20)
    assert "setup: pages shown" not in machine.serial()
    machine.type("boss\n")
    machine.wait_for_serial("setup: pages shown")


def test_a_screenshot_and_a_profile_reach_the_stick(machine):
    enter_advanced_page(machine)
    machine.click(TAB_POSITIONS["Tool"], TABS_Y)
    expect_form(machine, "Tool")
    machine.wait_for_still_screen(FORM_AREA)
    screen = machine.screenshot()
    press(machine, "f12", "enter")
    machine.wait_for_still_screen(FORM_AREA, 2)
    press(machine, "enter", "down", "enter", "f2")
    machine.type("mine")
    press(machine, "enter")
    machine.stop()

    name = next(name for name in machine.stick.files() if name.endswith(".BMP"))
    picture = Image.open(io.BytesIO(machine.stick.read(name))).convert("RGB")
    assert picture.crop(FORM_AREA).tobytes() == screen.crop(FORM_AREA).tobytes()
    assert machine.stick.read("mine.CMO").startswith(b"VCMO")
