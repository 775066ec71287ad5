"""The favourites page: a click on a setting of the tree adds it, the help follows the focus, the wheel the pointer."""

from test_advanced_page import enter_advanced_page

TREE = (192, 72, 616, 688)
LIST = (632, 72, 1000, 544)
HELP = (632, 552, 1000, 624)
BUTTONS_Y = 723
DELETE_ALL, RECOVER_DEFAULT = 751, 559
BRIGHT = 150


def has_text(picture, box):
    return any(max(pixel) > BRIGHT for pixel in picture.crop(box).getdata())


def click(machine, x, y, box):
    """Clicks what the last still screen shows, and waits for `box` to change and settle."""
    before = machine.wait_for_still_screen(None, 0.3)
    machine.click(x, y)
    machine.wait_for_change(before, box)
    return machine.wait_for_still_screen(None, 0.3)


def test_a_click_adds_a_setting_and_the_help_and_the_wheel_follow(machine):
    enter_advanced_page(machine)
    before = machine.screenshot()
    machine.press("f3")
    machine.wait_for_change(before)
    opened = machine.wait_for_still_screen(None, 0.5)

    emptied = click(machine, DELETE_ALL, BUTTONS_Y, LIST)
    assert not has_text(emptied, LIST)
    added = click(machine, 243, 159, LIST)  # Asset Tag
    assert has_text(added, LIST)
    assert added.crop(HELP) != opened.crop(HELP)
    # On a button the how-to stands there again.
    emptied = click(machine, DELETE_ALL, BUTTONS_Y, HELP)
    assert emptied.crop(HELP) == opened.crop(HELP)

    recovered = click(machine, RECOVER_DEFAULT, BUTTONS_Y, LIST)
    machine.move(800, 200)
    machine.wheel(1)
    machine.wait_for_change(recovered, LIST)
    turned = machine.wait_for_still_screen(None, 0.3)
    assert turned.crop(TREE) == recovered.crop(TREE)
