"""The stock firmware's secure-boot build, with keys that scripts/run makes: the board, the disks' boot programs and the
flash driver of the stick's update image carry their signature, Debian's kernel carries only Debian's."""

import pytest

from test_advanced_page import FORM_AREA, enter_advanced_page, expect_form
from test_boot import next_boot, node, set_numbers, text
from test_linux import END, KERNEL, LINUX_TIMEOUT, add_option, install, kernel, report  # noqa: F401 (kernel is a fixture)
from test_settings import LOG, open_tab, save_and_reset
from test_update import IMAGE, answer, expect_flash_and_reset, open_the_sticks_folder
from variable_store import GLOBAL

pytestmark = pytest.mark.secure_boot

# The page's rows of values, on the advanced page.
STATE_VALUE = (476, 175, 799, 203)
ENFORCE_VALUE = (476, 319, 799, 347)
PLATFORM_SWITCH = "SecureBootEnable", "F0A30BC7-AF08-4556-99C4-001009C93A44"
SETUP_FORM_SET = "7B59104A-C00D-4158-87FF-F04D6396A915"


def open_secure_boot_page(machine):
    enter_advanced_page(machine)
    open_tab(machine, "Boot")
    machine.key("down", "down", "down", "enter")
    expect_form(machine, r"Boot\\Secure Boot")
    return machine.wait_for_still_screen(FORM_AREA, 0.3)


def test_an_untrusted_kernel_is_refused_until_setup_turns_the_platforms_checks_off(machine, kernel):
    install(machine.disks[1], kernel)
    add_option(machine, 0x20, node(4, 4, text(KERNEL)) + END)
    set_numbers(machine, "BootOrder", 0x20, 0)
    set_numbers(machine, "Timeout", 0)
    machine.start()
    # The refusal waits for its Ok; then the next option, whose boot program is signed, starts.
    machine.wait_for_serial("setup: secure boot violation$")
    machine.wait_for_still_screen(seconds=0.3)
    machine.press("enter")
    # An image whose signature the platform does not trust is not loaded at all: access is denied.
    machine.wait_for_serial("setup: Boot0020: Access Denied$")
    assert next_boot(machine) == "DISK0 by Boot0000"

    machine.stop()
    set_numbers(machine, "Timeout", 3)
    page = open_secure_boot_page(machine)
    active, enabled = page.crop(STATE_VALUE), page.crop(ENFORCE_VALUE)
    machine.key("enter", "up", "enter")
    assert machine.wait_for_still_screen(FORM_AREA, 0.3).crop(ENFORCE_VALUE) != enabled
    save_and_reset(machine)
    machine.wait_for_serial("board: POST handshake")
    machine.stop()
    # The page showed the platform's state, and the save changed the platform's own switch.
    assert "Enforce Secure Boot [Enabled]->[Disabled]" in machine.variables.get(*LOG).decode("utf-16-le")
    assert machine.variables.get(*PLATFORM_SWITCH) == b"\0"

    set_numbers(machine, "Timeout", 0)
    machine.restart()
    machine.wait_for_serial("linux: secure boot 0$", timeout=LINUX_TIMEOUT)
    assert report(machine)[0] == "0020"

    set_numbers(machine, "Timeout", 3)
    page = open_secure_boot_page(machine)
    assert page.crop(STATE_VALUE) != active and page.crop(ENFORCE_VALUE) != enabled


def test_without_a_platform_key_the_choice_stays_setups_own(machine):
    machine.variables.set("PK", GLOBAL, b"")
    page = open_secure_boot_page(machine)
    disabled = page.crop(ENFORCE_VALUE)
    machine.key("enter", "down", "enter")
    assert machine.wait_for_still_screen(FORM_AREA, 0.3).crop(ENFORCE_VALUE) != disabled
    save_and_reset(machine)
    machine.stop()  # before the firmware's start could delete a switch that was written
    # A switch written now would stay until a platform key came, and then decide; setup's own variable keeps the choice.
    assert machine.variables.get(*PLATFORM_SWITCH) is None
    assert machine.variables.get("SecureBootSetup", SETUP_FORM_SET) == b"\1"


def test_the_flash_tool_runs_a_signed_flash_driver_and_calls_an_unsigned_one_a_violation(machine):
    # The build's own image, whose flash driver nobody signed, beside the stick's, whose driver scripts/run signed.
    machine.stick.write("BIOS/UNSIGNED.CAP", IMAGE.read_bytes())
    open_the_sticks_folder(machine)
    answer(machine, "end", "enter")  # the unsigned image, written last
    answer(machine, "enter")  # read it
    machine.wait_for_serial("update: start the flash driver: (Security Violation|Access Denied)$")
    machine.wait_for_serial("setup: message Secure Boot Violation$")
    answer(machine, "enter")
    answer(machine, "up", "enter")  # the signed image
    answer(machine, "enter")  # read it
    expect_flash_and_reset(machine, machine.stick.read("BIOS/K770-2100.CAP"))
