"""The engine takes the forms of the stock firmware's drivers."""

import re
import struct

from machine import BUILD
from test_advanced_page import FORM_AREA, enter_advanced_page, expect_form
from test_settings import open_tab, save_and_reset

CHECK = BUILD / "firmware/stock_forms_check.efi"
FORM_SET = re.compile(r"check: form set (\S+) for setup (\d): (\d+) of (\d+) forms, (\d+) of (\d+) questions")
NAME = "iqn.2026-01.test.vantrel"


def test_the_forms_load_and_a_value_reaches_its_driver(machine):
    machine.start(application=CHECK)
    machine.wait_for_serial("check: done")
    log = machine.serial()

    for step in "load", "write", "defaults", "discard":
        assert f"check: {step}: Success" in log
    # Every store that a driver keeps is read, the platform's too, whose driver answers for it under a name of its own.
    assert not re.findall(r"check: cannot read (\S+)", log)
    form_sets = FORM_SET.findall(log)
    assert sum(for_setup == "1" for _, for_setup, *_ in form_sets) >= 6, "two are the board's own"
    for guid, for_setup, pages, forms, controls, questions in form_sets:
        assert (pages, controls) == ((forms, questions) if for_setup == "1" else ("0", "0")), guid

    # The stock compiler gives its manufacturing defaults in UEFI's store; the stock values satisfy the forms' checks.
    counts = re.search(r"check: (\d+) manufacturing defaults, (\d+) taken; (\d+) checks, (\d+) hold", log).groups()
    defaults, taken, _, holding = map(int, counts)
    assert defaults > 0 and taken == defaults and holding == 0, counts

    assert f"check: name '', saved as '{NAME}': Success" in log
    machine.restart()
    machine.wait_for_serial(f"check: name '{NAME}'")


# Setup itself, driven by keys: the stock form sets are found at the end of the advanced tab, after the board's own.
INITIATOR = "I_NAME", "59324945-EC44-4C0D-B1CD-9DB139DF070C"
RESOLUTION = "PlatformConfig", "7235C51C-0C80-4CAB-87AC-3B084A6304B1"
PREFERRED_RESOLUTION = (480, 176, 796, 200)  # the value of the form's first row
DRIVER_BOX = (296, 336, 720, 392)  # where the initiator's driver draws its messages


def open_stock_form(machine, rows_above_last, title):
    open_tab(machine, "Advanced")
    machine.key("end", *["up"] * rows_above_last)
    machine.press("enter")
    expect_form(machine, rf"Advanced\\{title}")
    machine.wait_for_still_screen(FORM_AREA)


def test_the_stock_forms_take_a_name_and_a_resolution_that_setup_saves(machine):
    enter_advanced_page(machine)

    # A name shorter than the form allows is refused by setup; the driver checks a longer one itself, says why in a box
    # of its own on the console, and waits for a key. Setup then paints over the box and puts the old name back.
    open_stock_form(machine, 1, "iSCSI Configuration")
    refused = machine.screenshot()
    machine.type_into("bad")
    machine.press("enter")
    machine.wait_for_screen(lambda picture: picture.crop(FORM_AREA) == refused.crop(FORM_AREA), "the name refused")
    machine.type_into("name")
    typed = machine.screenshot()
    machine.press("enter")
    machine.wait_for_change(typed, DRIVER_BOX)
    machine.press("enter")
    machine.wait_for_screen(lambda picture: picture.crop(FORM_AREA) == refused.crop(FORM_AREA), "the box gone, no name")
    assert machine.variables.get(*INITIATOR) is None
    machine.type_into(NAME)
    machine.press("enter")
    machine.wait_for_still_screen(FORM_AREA)
    machine.key("esc")
    expect_form(machine, "Advanced")

    # The resolution is a choice in a store that its driver keeps under another name; its commit action takes it.
    open_stock_form(machine, 2, r".*Platform Configuration")
    machine.key("enter", "down", "enter", "down")
    machine.press("enter")
    expect_form(machine, "Advanced")
    save_and_reset(machine)
    machine.wait_for_serial("setup: time-out")
    assert "setup: save" not in machine.serial()
    machine.stop()
    assert machine.variables.get(*INITIATOR) == NAME.encode() + b"\0"
    assert machine.variables.get(*RESOLUTION)[:8] == struct.pack("<II", 640, 480)

    # Its driver gives the form its state under its own name too: the preferred resolution is shown, where it was blank.
    enter_advanced_page(machine)
    open_stock_form(machine, 2, r".*Platform Configuration")
    shown = machine.screenshot().crop(PREFERRED_RESOLUTION).convert("L")
    assert max(shown.getdata()) > 90, "the preferred resolution is blank"


MEMORY_TYPE = (484, 180, 770, 198)  # the words of the RAM disk form's first choice, within its field's border
FIRST_DISK = (32, 430, 460, 452)  # the row of the first RAM disk that its driver lists


def words(picture, box):
    return picture.crop(box).convert("L").point(lambda value: 255 * (value > 100))


def same_words(one, other):
    """The focus recolours the words, and so a few pixels of their edges; other words differ in hundreds."""
    return sum(a != b for a, b in zip(one.getdata(), other.getdata())) < 40


def test_the_stock_forms_show_what_their_conditions_allow_run_their_actions_and_load_their_defaults(machine):
    enter_advanced_page(machine)

    # Custom mode brings a submenu that the form hides in standard mode. The mode is a question without a store, which
    # its driver shows from its CustomMode variable but writes for no call that setup makes; so it is not saved.
    open_stock_form(machine, 6, "Secure Boot Configuration")
    machine.key("enter", "down", "enter", "down")
    machine.press("enter")
    expect_form(machine, r"Advanced\\Secure Boot Configuration\\Custom Secure Boot Options")
    machine.wait_for_still_screen(FORM_AREA)
    machine.key("esc")
    expect_form(machine, r"Advanced\\Secure Boot Configuration")
    machine.key("esc")
    expect_form(machine, "Advanced")

    # A RAM disk of the size that the form offers is made by an action, listed with a check box, and removed by another.
    open_stock_form(machine, 4, "RAM Disk Configuration")
    default = words(machine.screenshot(), MEMORY_TYPE)
    machine.key("enter", "down", "enter")
    assert not same_words(words(machine.wait_for_still_screen(FORM_AREA), MEMORY_TYPE), default)
    machine.key("down")
    machine.press("enter")
    expect_form(machine, r"Advanced\\RAM Disk Configuration\\Add A Raw RAM Disk")
    machine.wait_for_still_screen(FORM_AREA)
    machine.key("down")
    machine.press("enter")
    expect_form(machine, r"Advanced\\RAM Disk Configuration")
    machine.wait_for_screen(lambda picture: words(picture, FIRST_DISK).getbbox(), "the new disk listed")
    machine.key("down", "down", "enter", "down", "enter")
    machine.wait_for_screen(lambda picture: not words(picture, FIRST_DISK).getbbox(), "the disk removed")

    # The optimized defaults give the memory type its default again.
    machine.key("f5")
    machine.press("enter")
    machine.wait_for_screen(lambda picture: same_words(words(picture, MEMORY_TYPE), default), "the default memory type")
