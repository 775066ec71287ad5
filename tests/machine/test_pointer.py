"""The USB tablet works the GUI and the on-screen keyboard."""

import re

from machine import BUILD
from test_post import PASSWORD_RECORD


def test_clicks_wheel_steps_and_the_screen_keyboard(machine):
    # The check draws in the mode that POST leaves, which the logo at its own size does not change.
    machine.variables.set(*PASSWORD_RECORD, bytes(80) + bytes([1]))
    machine.start(application=BUILD / "firmware/pointer_check.efi")
    machine.wait_for_serial("check: ready")
    before = machine.wait_for_still_screen()
    machine.move(100, 120)
    machine.wait_for_change(before, box=(100, 120, 132, 152))

    machine.click(300, 200, count=2)
    machine.wheel(2)
    machine.wheel(-1)
    machine.click(332, 624)  # The key "q".

    machine.wait_for_serial("check: key 0 113")
    events = re.findall(r"check: ((?:click|key) .*)", machine.serial())
    assert events == ["click 300 200", "click 300 200", "key 2 0", "key 2 0", "key 1 0", "key 0 113"]
