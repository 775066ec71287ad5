"""A password set in setup guards the next entry, and files written in setup can be read on another computer."""

import io
import re
import subprocess

from PIL import Image
from test_advanced_page import FORM_AREA, TAB_POSITIONS, TABS_Y, enter_advanced_page, expect_form, show_advanced_page
from test_passwords import FIELD, wait_for_field


def open_password_dialog(machine):
    machine.key("down", "end", "enter")
    expect_form(machine, r"Main\\Security")
    machine.key("enter")


def submit_passwords(machine, *lines):
    """Enter goes from field to field; the last one presses Ok."""
    machine.type_into("".join(line + "\n" for line in lines) + "\n")


def expect_message(machine, text):
    machine.wait_for_serial("setup: message " + re.escape(text))
    machine.wait_for_still_screen(FORM_AREA, 0.3)


def save_and_restart(machine):
    machine.key("f10")
    machine.press("enter")
    machine.wait_for_event("RESET")
    machine.restart()
    machine.wait_for_serial("board: POST handshake")


def test_a_saved_administrator_password_is_asked_for_and_can_be_cleared(machine):
    enter_advanced_page(machine)
    open_password_dialog(machine)
    submit_passwords(machine, "boss", "boss")
    save_and_restart(machine)

    machine.press_del_at_post()
    machine.wait_for_screen(lambda picture: bytes(FIELD) * 160 in picture.tobytes(), "a prompt")
    wait_for_field(machine, 20)
    assert "setup: pages shown" not in machine.serial()
    machine.type("boss\n")
    show_advanced_page(machine)
    open_password_dialog(machine)
    submit_passwords(machine, "bass", "abcd", "abcd")
    expect_message(machine, "Invalid Current Password. Retry?")
    machine.key("enter")
    submit_passwords(machine, "boss", "abcd", "abce")
    expect_message(machine, "Invalid Password")
    machine.key("enter")
    submit_passwords(machine, "boss", "", "")
    expect_message(machine, "Clear Old Password. Continue?")
    machine.key("enter")
    save_and_restart(machine)

    # Without a password DEL opens setup at once.
    machine.press_del_at_post()
    machine.wait_for_serial("setup: entering setup")


def test_a_screenshot_and_a_profile_reach_the_stick(machine):
    enter_advanced_page(machine)
    machine.click(TAB_POSITIONS["Tool"], TABS_Y)
    expect_form(machine, "Tool")
    machine.wait_for_still_screen(FORM_AREA)
    screen = machine.screenshot()
    machine.key("f12", "enter")
    machine.wait_for_still_screen(FORM_AREA, 2)
    machine.key("enter", "down", "enter", "f2")
    machine.type_into("mine")
    machine.key("enter")
    machine.stop()

    name = next(name for name in machine.stick.files() if name.endswith(".BMP"))
    picture = Image.open(io.BytesIO(machine.stick.read(name))).convert("RGB")
    assert picture.crop(FORM_AREA).tobytes() == screen.crop(FORM_AREA).tobytes()
    assert machine.stick.read("mine.CMO").startswith(b"VCMO")


def test_a_stick_formatted_with_ntfs_takes_no_screenshot(machine):
    # A real NTFS volume on the whole stick. The stock firmware under the driver reads no NTFS, so the stick offers
    # setup no file system: setup asks for a drive it can write to.
    machine.start()
    machine.wait_for_serial("board: devices connected")
    machine.stop()
    stick = machine.state / "usb.img"
    size = stick.stat().st_size
    stick.unlink()
    subprocess.run(["truncate", "-s", str(size), str(stick)], check=True)
    subprocess.run(["/usr/sbin/mkntfs", "--fast", "--force", "--quiet", "--label", "STICK", str(stick)], check=True,
                   capture_output=True)

    enter_advanced_page(machine)
    machine.key("f12")
    expect_message(machine, "Please ensure that USB flash drive with available")


def test_a_write_protected_stick_takes_no_screenshot_and_says_so(machine):
    files = machine.stick.files()
    machine.start(read_only_stick=True)
    machine.press_del_at_post()
    machine.wait_for_serial("setup: entering setup")
    show_advanced_page(machine)
    machine.key("f12", "enter")  # the stick, the only drive offered
    expect_message(machine, "USB flash drive is write-protected.")
    machine.stop()
    assert machine.stick.files() == files
