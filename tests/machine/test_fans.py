"""An applied fan curve is saved, and after a restart the board gives the chip that curve again."""

import re

from test_easy_page import enter_easy_page, show_easy_page

REGISTERS = r"board: fan registers at (0x[0-9a-f]+)"
TITLE = (60, 85, 300, 115)
CHART = (300, 240, 880, 540)
CHA1_FAN, CHA2_FAN = (155, 264), (155, 312)
SILENT, MANUAL, APPLY = (471, 592), (889, 592), (759, 656)
SAVE_QUESTION = (300, 300, 724, 468)
BANK = 256


def chart_point(celsius, percent):
    """Where a point of the fan page's chart is drawn."""
    return 366 + round(celsius * 4.95), 500 - round(percent * 2.46)


def fan_registers(machine, address):
    """What the chip holds for the three fans: bank 0's registers and bank 2's, as the board keeps them."""
    dump = machine.state / "fans.bin"
    machine.qmp.execute("pmemsave", val=address, size=3 * BANK, filename=str(dump))
    banks = dump.read_bytes()
    first, third = banks[:BANK], banks[2 * BANK:]
    return {"update": first[0x0A], "automatic": first[0x15:0x18], "curves": first[0x60:0x78], "breaks": third[0x10:0x40]}


def open_fan_page(machine):
    machine.key("f6", box=TITLE)
    machine.wait_for_still_screen(CHART)


def click_and_wait(machine, place, box=CHART):
    before = machine.screenshot()
    machine.click(*place)
    return machine.wait_for_change(before, box)


def test_the_saved_curves_reach_the_chip_after_a_restart(machine):
    enter_easy_page(machine)
    # The board says it before setup starts, so the first start's line is behind the waits for setup.
    address = int(re.search(REGISTERS, machine.serial())[1], 16)
    power_on = fan_registers(machine, address)
    open_fan_page(machine)

    click_and_wait(machine, CHA2_FAN, (68, 292, 244, 332))
    click_and_wait(machine, SILENT)
    click_and_wait(machine, CHA1_FAN, (68, 244, 244, 284))
    click_and_wait(machine, MANUAL)
    shown = machine.wait_for_still_screen(CHART)
    machine.drag(chart_point(50, 70), chart_point(60, 50))
    machine.wait_for_change(shown, CHART)
    click_and_wait(machine, APPLY, (700, 636, 820, 676))
    applied = fan_registers(machine, address)
    assert applied != power_on
    drawn = machine.wait_for_still_screen(CHART).crop(CHART)

    fan_page = machine.screenshot()
    machine.press("esc")
    easy = machine.wait_for_change(fan_page, TITLE)
    machine.press("f10")
    machine.wait_for_change(easy, SAVE_QUESTION)
    machine.press("ret")
    machine.wait_for_event("RESET")

    address = int(machine.wait_for_serial(REGISTERS)[1], 16)
    assert fan_registers(machine, address) == applied

    # The fan page draws what the chip runs.
    machine.press_del_at_post()
    machine.wait_for_serial("setup: entering setup")
    show_easy_page(machine)
    open_fan_page(machine)
    click_and_wait(machine, CHA1_FAN, (68, 244, 244, 284))
    assert machine.wait_for_still_screen(CHART).crop(CHART) == drawn



PANEL_FRAME_EDGE = (600, 233)  # on the top of the frame around the chart
ACTIVE_FRAME = (39, 167, 154)  # the accent, a quarter see-through
TURBO = (611, 592)
FAN_PAGE = (44, 68, 980, 700)


def test_the_controls_on_the_right_wait_while_the_fan_list_has_the_focus(machine):
    enter_easy_page(machine)
    open_fan_page(machine)
    assert machine.screenshot().getpixel(PANEL_FRAME_EDGE) == ACTIVE_FRAME
    machine.move(*TURBO)
    # From the profile buttons, past Optimize All, into the list; the frame around the chart shows where the focus is.
    for _ in range(4):
        machine.key("left", box=FAN_PAGE)
        listed = machine.wait_for_still_screen(FAN_PAGE)
        if listed.getpixel(PANEL_FRAME_EDGE) != ACTIVE_FRAME:
            break
    assert listed.getpixel(PANEL_FRAME_EDGE) != ACTIVE_FRAME
    # From the last fan up to the first, whose chart is the one shown.
    machine.key("up", "up", box=FAN_PAGE)
    listed = machine.wait_for_still_screen(FAN_PAGE)

    # A click on a profile is not taken then. Enter chooses the fan and gives the focus back to the right.
    machine.click(*TURBO)
    machine.press("ret")
    machine.wait_for_screen(lambda picture: picture.getpixel(PANEL_FRAME_EDGE) == ACTIVE_FRAME, "the frame")
    assert machine.wait_for_still_screen(CHART).crop(CHART) == listed.crop(CHART)
    click_and_wait(machine, TURBO)


LANGUAGE_BUTTON, LANGUAGE_TIP = (68, 59), (32, 72, 232, 96)
TIP_FILL = (0x2C, 0x39, 0x49)


def test_a_bar_buttons_tip_shows_after_a_point_was_dragged(machine):
    # The readout beside a dragged point is the same tip.
    enter_easy_page(machine)
    open_fan_page(machine)
    click_and_wait(machine, MANUAL)
    shown = machine.wait_for_still_screen(CHART)
    machine.drag(chart_point(50, 70), chart_point(60, 50))
    machine.wait_for_change(shown, CHART)
    fan_page = machine.wait_for_still_screen(CHART)
    machine.press("esc")
    machine.wait_for_change(fan_page, TITLE)
    machine.move(*LANGUAGE_BUTTON)
    machine.wait_for_screen(lambda picture: list(picture.crop(LANGUAGE_TIP).getdata()).count(TIP_FILL) > 1000,
                            "the language button's tip", timeout=30)
