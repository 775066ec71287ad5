"""Esc leads back page by page to the front page, from where setup, the boot order and the boot override are reached."""

from test_advanced_page import FORM_AREA
from test_easy_page import enter_easy_page

TILES_Y = 396
TILES_X = {"Enter Setup": 160, "Boot Order": 688, "Boot Override": 864}


def answer(machine, question):
    machine.wait_for_serial(rf"setup: question {question}$")
    machine.wait_for_still_screen(None, 0.3)
    machine.press("enter")


def open_tile(machine, tile, sign):
    machine.wait_for_still_screen(None, 0.3)
    machine.click(TILES_X[tile], TILES_Y)
    machine.wait_for_serial(sign)


def test_esc_leads_from_the_easy_page_to_the_front_page_and_its_tiles_lead_on(machine):
    enter_easy_page(machine)
    start = len(machine.serial())
    # Back to the advanced page, with no question asked.
    machine.press("esc")
    machine.wait_for_screen(lambda picture: picture.getpixel((182, 118)) == (0x2D, 0xD4, 0xBF), "the advanced page")
    machine.wait_for_still_screen(FORM_AREA, 0.3)
    assert "setup: question" not in machine.serial()[start:]

    machine.press("esc")
    answer(machine, r"Quit without saving\?")
    machine.wait_for_serial("setup: front page")
    assert machine.running

    for tile, sign in (("Boot Order", "setup: boot order page"), ("Boot Override", "setup: boot override page")):
        open_tile(machine, tile, sign)
        machine.press("esc")
        answer(machine, r"Save configuration and exit\?")
        machine.wait_for_serial("setup: front page")

    open_tile(machine, "Enter Setup", "setup: pages shown")
