"""A password set in setup guards the next entry, and files written in setup can be read on another computer."""

import io
import re

from PIL import Image
from test_advanced_page import FORM_AREA, TAB_POSITIONS, TABS_Y, enter_advanced_page, expect_form, show_advanced_page
from test_passwords import FIELD, wait_for_field


def press(machine, *keys):
    """Each of these keys changes what the screen shows."""
    for key in keys:
        before = machine.screenshot()
        machine.press(key)
        machine.wait_for_change(before, FORM_AREA)
        machine.wait_for_still_screen(FORM_AREA, 0.3)


def open_password_dialog(machine):
    machine.press("down")
    press(machine, "end", "enter")
    expect_form(machine, r"Main\\Security")
    press(machine, "enter")


def submit_passwords(machine, *lines):
    """Enter goes from field to field; the last one presses Ok."""
    machine.type("".join(line + "\n" for line in lines))
    machine.wait_for_still_screen(FORM_AREA, 0.3)
    machine.press("enter")


def expect_message(machine, text):
    machine.wait_for_serial("setup: message " + re.escape(text))
    machine.wait_for_still_screen(FORM_AREA, 0.3)


def save_and_restart(machine):
    press(machine, "f10")
    machine.press("enter")
    machine.wait_for_event("RESET")
    machine.restart()
    machine.wait_for_serial("board: POST handshake")


def test_a_saved_administrator_password_is_asked_for_and_can_be_cleared(machine):
    enter_advanced_page(machine)
    open_password_dialog(machine)
    submit_passwords(machine, "boss", "boss")
    machine.wait_for_still_screen(FORM_AREA, 0.3)
    save_and_restart(machine)

    machine.wait_until(lambda: machine.press("del") or bytes(FIELD) * 160 in machine.screenshot().tobytes(), "a prompt")
    wait_for_field(machine, 20)
    assert "setup: pages shown" not in machine.serial()
    machine.type("boss\n")
    show_advanced_page(machine)
    open_password_dialog(machine)
    submit_passwords(machine, "bass", "abcd", "abcd")
    expect_message(machine, "Invalid Current Password. Retry?")
    machine.press("enter")
    machine.wait_for_still_screen(FORM_AREA, 0.3)
    submit_passwords(machine, "boss", "abcd", "abce")
    expect_message(machine, "Invalid Password")
    machine.press("enter")
    machine.wait_for_still_screen(FORM_AREA, 0.3)
    submit_passwords(machine, "boss", "", "")
    expect_message(machine, "Clear Old Password. Continue?")
    machine.press("enter")
    machine.wait_for_still_screen(FORM_AREA, 0.3)
    save_and_restart(machine)

    # Without a password DEL opens setup at once.
    machine.wait_until(lambda: machine.press("del") or "setup: pages shown" in machine.serial(), "setup")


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
