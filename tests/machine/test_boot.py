"""The machine boots what its variables and keys ask for."""

import struct
import zlib
from pathlib import Path

from variable_store import GLOBAL

DEFAULT_FILE = r"\EFI\BOOT\BOOTX64.EFI"
SCAN_F10 = 0x14


def node(kind, subkind, data):
    return struct.pack("<BBH", kind, subkind, 4 + len(data)) + data


def text(characters):
    return (characters + "\0").encode("utf-16-le")


def add_option(machine, number, label, file=DEFAULT_FILE, options=b""):
    """An option with the short form of the path to the disk of this label. Returns its bytes."""
    partition = struct.pack("<IQQI12xBB", 1, 0, 0, zlib.crc32(label.encode()), 1, 1)
    path = node(4, 1, partition) + node(4, 4, text(file)) + node(0x7F, 0xFF, b"")
    value = struct.pack("<IH", 1, len(path)) + text(label) + path + options
    machine.variables.set(f"Boot{number:04X}", GLOBAL, value)
    return value


def set_numbers(machine, name, *numbers):
    machine.variables.set(name, GLOBAL, struct.pack(f"<{len(numbers)}H", *numbers))


def next_boot(machine):
    return machine.wait_for_serial("disk: Booted from (.*)$")[1]


def test_a_new_machine_boots_its_disks_and_one_left_out_of_the_order_gets_an_option_again_after_the_rest(machine):
    machine.start()
    machine.wait_for_serial("setup: time-out 3$")
    assert [next_boot(machine), next_boot(machine)] == ["DISK0 by Boot0000", "DISK1 by Boot0001"]
    option = machine.variables.get("Boot0000")

    # As an operating system's tool may write it; the platform then deletes the option that it leaves out.
    machine.stop()
    set_numbers(machine, "BootOrder", 1)
    machine.restart()
    assert [next_boot(machine), next_boot(machine)] == ["DISK1 by Boot0001", "DISK0 by Boot0000"]
    assert machine.variables.get("BootOrder") == struct.pack("<2H", 1, 0)
    assert machine.variables.get("Boot0000") == option


def test_boot_next_comes_first_and_once_and_a_missing_disk_is_passed(machine):
    add_option(machine, 0x10, "GONE")
    add_option(machine, 0x11, "DISK1", options=text("quiet"))
    add_option(machine, 0x12, "DISK0")
    set_numbers(machine, "BootOrder", 0x10, 0x11)
    set_numbers(machine, "BootNext", 0x12)
    machine.start()
    assert next_boot(machine) == "DISK0 by Boot0012"
    assert machine.variables.get("BootNext") is None
    machine.wait_for_serial("setup: Boot0010: Not Found")
    assert next_boot(machine) == 'DISK1 by Boot0011 with "quiet"'


def test_a_hot_key_boots_its_option_until_that_changes(machine):
    add_option(machine, 0x10, "DISK0")
    option = add_option(machine, 0x11, "DISK1")
    set_numbers(machine, "BootOrder", 0x10, 0x11)
    set_numbers(machine, "Timeout", 0xFFFF)
    machine.variables.set("Key0000", GLOBAL, struct.pack("<IIHHH", 1 << 30, zlib.crc32(option), 0x11, SCAN_F10, 0))
    machine.start()
    machine.wait_for_serial("setup: time-out")
    machine.press("f10")
    assert next_boot(machine) == "DISK1 by Boot0011"

    machine.stop()
    add_option(machine, 0x11, "DISK1", options=text("changed"))
    set_numbers(machine, "Timeout", 5)
    machine.restart()
    machine.wait_for_serial("setup: time-out")
    machine.press("f10")
    assert next_boot(machine) == "DISK0 by Boot0010"


def test_the_operating_system_can_ask_for_setup(machine):
    machine.variables.set("OsIndications", GLOBAL, struct.pack("<Q", 1))
    machine.start()
    assert machine.wait_for_serial("setup: entering setup|disk: Booted")[0] == "setup: entering setup"
    assert machine.variables.get("OsIndications") == bytes(8)


def test_a_real_boot_loader_runs_its_entry(machine):
    machine.stick.write("EFI/systemd/loader.efi", Path("/usr/lib/systemd/boot/efi/systemd-bootx64.efi").read_bytes())
    machine.stick.write("system.efi", machine.disks[0].read("EFI/BOOT/BOOTX64.EFI"))
    machine.stick.write("loader/loader.conf", b"timeout 1\ndefault system.conf\n")
    machine.stick.write("loader/entries/system.conf", b"title System\nefi /system.efi\noptions root=here\n")
    add_option(machine, 0x10, "USB", r"\EFI\systemd\loader.efi")
    set_numbers(machine, "BootOrder", 0x10)
    machine.start()
    assert next_boot(machine) == 'USB by Boot0010 with "root=here"'


def open_boot_menu(machine, timeout=3):
    """Presses F8 while POST waits `timeout` seconds, and waits for the menu: the accent colour rings its focused row."""
    machine.wait_for_serial(f"setup: time-out {timeout}$")
    machine.press("f8")
    machine.wait_for_screen(lambda screen: (0x2D, 0xD4, 0xBF) in screen.crop((256, 300, 300, 500)).getdata())


def test_the_boot_menu_boots_the_row_chosen_then_the_others_and_then_opens_setup(machine):
    machine.start()
    open_boot_menu(machine)
    machine.key("down", box=None)
    machine.press("enter")
    assert [next_boot(machine), next_boot(machine)] == ["DISK1 by Boot0001", "DISK0 by Boot0000"]
    machine.wait_for_serial("setup: pages shown")
