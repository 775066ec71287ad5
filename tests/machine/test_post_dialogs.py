"""The POST dialogs on a real console: each one shows, answers its keys and leaves the screen as it was."""

from machine import BUILD

# Each dialog's keys: first those that show on the screen, then those that show nothing (a PIN) or end the dialog.
DIALOGS = [
    ("message box", ["right"], ["ret"], "Success 1"),
    ("extended box", [], ["f1"], "Success 11"),
    ("progress", [], ["spc"], "Success"),
    ("menu", ["down"], ["ret"], "Success 3"),
    ("text box", ["s", "tab"], ["a", "1", "ret"], "Success guests 1"),
]


# The grounds of the console's popups: blue, and red for a warning.
POPUP_GROUNDS = {(0, 0, 0x98), (0x98, 0, 0)}


def shows_popup(screen):
    return any(colour in POPUP_GROUNDS for _, colour in screen.convert("RGB").getcolors(1 << 24))


def test_every_dialog(machine):
    machine.start(application=BUILD / "firmware/post_check.efi")
    for line in ("draw text: Success", "switch screen: Success", "status: 1"):
        machine.wait_for_serial(f"client: {line}")
    for name, shown, blind, result in DIALOGS:
        machine.wait_for_serial(f"client: opening {name}")
        # Dialogs drop what is typed ahead, so the first key waits for the dialog, and each other for the one before it.
        machine.wait_for_screen(shows_popup, f"the {name}")
        machine.key(*shown, box=None)
        for key in blind:
            machine.wait_for_still_screen()
            machine.press(key)
        machine.wait_for_serial(f"client: {name}: {result}\n")

    machine.wait_for_serial("client: info box: Success")

    machine.wait_for_screen(shows_popup)
    machine.wait_for_screen(lambda screen: not shows_popup(screen))
