"""Firmware updates through the real pages: from the stick, and from dnsmasq and nginx."""

import hashlib
import uuid

import pytest

from machine import BUILD

IMAGE = BUILD / "media/usb/BIOS/K770-2100.CAP"
WRAPPER_SIZE = 2048
BAR = (56, 600, 968, 650)


def ask_for_the_tool(machine):
    machine.variables.set("EnterQikUpdate", uuid.UUID("96569704-FCF8-4D11-9972-95C0E1FF65B7"), b"\1", 3)


def answer(machine, *keys):
    """Presses the keys once the screen has settled."""
    machine.wait_for_still_screen(box=(200, 200, 824, 560))
    machine.press(*keys)


def expect_flash_and_reset(machine):
    machine.wait_for_serial("update: start the flash driver: Success")
    answer(machine, "enter")
    machine.wait_for_change(machine.wait_for_change(machine.screenshot(), BAR), BAR)
    digest = machine.wait_for_serial(r"flash part holds (\w+)")[1]
    assert digest == hashlib.sha256(IMAGE.read_bytes()[WRAPPER_SIZE:]).hexdigest()
    machine.wait_for_event("RESET")


def test_an_image_in_a_folder_of_the_stick_is_flashed(machine):
    ask_for_the_tool(machine)
    machine.start()
    machine.wait_for_serial("update: flash tool")
    answer(machine, "enter", "enter")  # from a drive
    answer(machine, "down", "enter")  # the stick
    answer(machine, "enter")  # its folder
    answer(machine, "end", "enter")  # the file
    answer(machine, "enter")  # read it
    expect_flash_and_reset(machine)


@pytest.mark.parametrize("way", ["dhcp", "fixed"])
def test_the_newest_image_of_the_index_is_fetched_copied_and_flashed(machine, network, way):
    network.publish({2007: b"older", 2100: IMAGE.read_bytes(), 2050: b"old"})
    network.serve()
    ask_for_the_tool(machine)
    machine.variables.set("NetworkStackVar", uuid.UUID("D1405D16-7AFC-4695-BB12-41459D3695A2"), b"\1" + bytes(7))
    network.start(machine)
    machine.wait_for_serial("update: flash tool")
    answer(machine, "tab", "enter", "enter")  # from the internet
    if way == "dhcp":
        answer(machine, "enter", "enter")
    else:
        answer(machine, "tab", "tab", "enter", "enter")
        answer(machine)
        machine.type("192.0.2.7.255.255.255.0.192.0.2.1.192.0.2.1.".replace(".", "\t"))
        answer(machine, "tab", "enter")
    machine.wait_until(lambda: ".idx" in network.log("access"), "the index")
    answer(machine, "enter")  # download it
    expect_flash_and_reset(machine)

    assert machine.stick.read("K770-2100.CAP") == IMAGE.read_bytes()
    client = network.log("access").split()[0]
    assert client == "192.0.2.7" if way == "fixed" else f"DHCPACK(tap0) {client}" in network.log("dnsmasq")
