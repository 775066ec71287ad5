"""The USB tablet works the GUI and the on-screen keyboard."""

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

    # Each event waits for the check to report the one before it, as the pointer's state is read by polling.
    steps = [(lambda: machine.click(300, 200), "click 300 200"), (lambda: machine.click(300, 200), "click 300 200"),
             (lambda: machine.wheel(1), "key 2 0"), (lambda: machine.wheel(1), "key 2 0"),
             (lambda: machine.wheel(-1), "key 1 0"), (lambda: press_a_key_of_the_screen(machine), "key 0 113")]
    for send, event in steps:
        send()
        assert machine.wait_for_serial(r"check: ((?:click|key) .*)$")[1] == event


def press_a_key_of_the_screen(machine):
    """Presses "q" as a person does, seeing the key lit under the pointer and then pressed."""
    key = (316, 608, 348, 640)
    before = machine.wait_for_still_screen(key)
    machine.move(332, 624)
    lit = machine.wait_for_change(before, key)
    machine.button(True)
    machine.wait_for_change(lit, key)
    machine.button(False)
