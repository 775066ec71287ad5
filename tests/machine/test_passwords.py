"""The password prompts of POST, from the keyboard."""

import hashlib
import random

import pytest

from variable_store import GLOBAL

PASSWORD_RECORD = ("ORLOKESHSetup", "C811FA38-42C8-4579-A9BB-60E94EDDFB34")
PASSWORD_SALT = ("PasswordSalt", "6D1B7C52-93E4-4A0F-B8D6-2F5C0A71E394")
FIRST_DRIVE = ("DriveSecurity0", "B4E07A19-5C36-4D82-9F41-0A8D63C2E57B")
SALT = bytes(range(32))
FIELD = (0x98, 0x98, 0x98)


def slot(password):
    """Computed apart from the driver: a change of the encoding would lock every owner out."""
    return hashlib.pbkdf2_hmac("sha256", password.encode("utf-16-le").ljust(40, b"\0"), SALT, 10_000, 40)


def field_shown(picture, columns):
    """One run of the field's colour, this many columns wide, in the middle of the screen."""
    band = picture.crop((0, picture.height // 2 - 40, picture.width, picture.height // 2 + 40)).tobytes()
    return bytes(FIELD) * 8 * columns in band


def wait_for_field(machine, columns):
    """Waits for an empty field of this width."""
    return machine.wait_for_screen(lambda picture: field_shown(picture, columns), "a password field")


def test_the_user_password_and_then_a_locked_drive_are_asked_for(machine):
    machine.variables.set(*PASSWORD_RECORD, slot("GUEST") + slot("BOSS") + b"\x01")
    machine.variables.set(*PASSWORD_SALT, SALT, attributes=3)
    machine.variables.set(*FIRST_DRIVE, hashlib.sha256(b"OWNER".ljust(33, b"\0")).digest() + bytes(32), attributes=3)
    machine.variables.set("Timeout", GLOBAL, b"\xff\xff")
    machine.start()

    wait_for_field(machine, 20)
    machine.type("guest")
    machine.press("enter")
    wait_for_field(machine, 32)
    assert "board: devices connected" not in machine.serial()
    machine.type("owner")
    machine.press("enter")
    machine.wait_for_serial("board: POST handshake")


def test_a_wrong_password_asks_for_a_key_that_does_not_count_towards_the_next_try(machine):
    machine.variables.set(*PASSWORD_RECORD, slot("GUEST") + slot("BOSS") + b"\x01")
    machine.variables.set(*PASSWORD_SALT, SALT, attributes=3)
    machine.variables.set("Timeout", GLOBAL, b"\xff\xff")
    machine.start()

    wait_for_field(machine, 20)
    machine.type("wrong")
    machine.press("enter")
    machine.wait_for_screen(lambda picture: not field_shown(picture, 20), "the message over the field")
    machine.press("x")
    wait_for_field(machine, 20)
    machine.type("guest")
    machine.press("enter")
    machine.wait_for_serial("board: POST handshake")


def enter_setup(machine):
    machine.start()
    machine.press_del_at_post()
    # Seen without being taken, so that later waits still find the first form.
    machine.wait_until(lambda: "setup: pages shown" in machine.serial(), "setup")


@pytest.mark.parametrize("record", [bytes([1, 2, 3, 4, 5]), slot("GUEST") + slot("BOSS") + b"\x01\x00",
                                    random.Random(21).randbytes(500)], ids=["5 bytes", "82 bytes", "500 bytes"])
def test_a_damaged_password_record_is_reported_and_cleared_and_asks_for_nothing(machine, record):
    machine.variables.set(*PASSWORD_RECORD, record)
    machine.variables.set(*PASSWORD_SALT, SALT, attributes=3)
    enter_setup(machine)
    assert f"setup: password record of {len(record)} bytes cleared" in machine.serial()
    assert "error 03058001" in machine.serial()
    assert "progress 03051006" not in machine.serial(), "a password prompt opened"
    machine.stop()
    stored = machine.variables.get(*PASSWORD_RECORD)
    assert stored == bytes(80) + b"\x02"  # no passwords, and the forms' default of the logo

    enter_setup(machine)
    assert "error 03058001" not in machine.serial()
    assert "progress 03051006" not in machine.serial(), "a password prompt opened"
    assert machine.variables.get(*PASSWORD_RECORD) == stored
