"""Setup is entered with DEL, and its forms are reached by keyboard and by mouse."""

import re

TABS = ["Tuning", "Advanced", "Monitor", "Boot", "Tool", "Exit", "My Favorites", "Main"]
TAB_POSITIONS = {"Tuning": 258, "Monitor": 455, "Boot": 537, "Tool": 604, "Exit": 667, "Main": 182, "Advanced": 354}
TABS_Y, FIRST_ROW_Y = 100, 148
FORM_AREA = (0, 120, 832, 720)


def expect_form(machine, pattern):
    return machine.wait_for_serial(rf"setup: form ({pattern})$").group(1)


def enter_advanced_page(machine):
    machine.start()
    machine.wait_until(lambda: machine.press("del") or "setup: pages shown" in machine.serial(), "setup")
    expect_form(machine, "Main")
    # The board starts on the easy page. The gap between its cards, and then the open tab's mark, tell the two apart.
    machine.wait_for_screen(lambda picture: picture.getpixel((724, 400)) == (0x0F, 0x14, 0x1A), "the easy page")
    machine.press("f7")
    machine.wait_for_screen(lambda picture: picture.getpixel((TAB_POSITIONS["Main"], 118)) == (0x2D, 0xD4, 0xBF),
                            "the advanced page")
    machine.wait_for_still_screen(FORM_AREA, 0.3)


def test_tabs_and_submenus_are_reached_by_keyboard_and_by_mouse(machine):
    enter_advanced_page(machine)
    for tab in TABS:
        machine.press("right")
        expect_form(machine, tab)
    for tab, x in TAB_POSITIONS.items():
        machine.click(x, TABS_Y)
        expect_form(machine, tab)

    machine.wait_for_still_screen(FORM_AREA)
    machine.click(200, FIRST_ROW_Y)
    expect_form(machine, re.escape("Advanced\\CPU Configuration"))
    machine.click(200, FIRST_ROW_Y)
    expect_form(machine, "Advanced")

    # Every row of this tab is a link; the last ones lead to other drivers' form sets.
    opened = []
    while len(opened) < 2 or opened[-1] != opened[-2]:
        machine.press("enter")
        opened.append(expect_form(machine, r"Advanced\\.+"))
        machine.press("esc")
        expect_form(machine, "Advanced")
        machine.press("down")
    assert {"Advanced\\Corvan Storage Accelerator", "Advanced\\RAM Disk Configuration"} <= set(opened)
    assert len(set(opened)) >= 15
