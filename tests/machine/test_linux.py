"""Debian's own kernel, started as an operating system is: it reports what the firmware told it."""

import gzip
import re
import shutil
import struct
import subprocess
from pathlib import Path

import pytest

from test_boot import node, open_boot_menu, set_numbers, text
from variable_store import GLOBAL

KERNEL = r"\EFI\Linux\vmlinuz.efi"
INITRD = r"\EFI\Linux\initrd.img"
COMMAND_LINE = rf"console=ttyS0 initrd={INITRD} rdinit=/init"
REPORT = r"linux: started by Boot(\w+), logo table (\w+)$"
END = node(0x7F, 0xFF, b"")
# An emulated kernel starts in seconds on an idle machine, and in minutes on a busy one.
LINUX_TIMEOUT = 600

# A shell script for busybox: the number of the option that started it, and whether the logo is still up.
INIT = b"""#!/bin/busybox sh
/bin/busybox --install -s /bin
mkdir -p /proc /sys /dev
mount -t proc proc /proc
mount -t sysfs sysfs /sys
mount -t devtmpfs devtmpfs /dev
insmod /efivarfs.ko
mount -t efivarfs efivarfs /sys/firmware/efi/efivars
# Four bytes of attributes come before the value.
set -- $(od -An -tx2 -N6 /sys/firmware/efi/efivars/BootCurrent-8be4df61-93ca-11d2-aa0d-00e098032b8c)
current=$3
logo=$(cat /sys/firmware/acpi/bgrt/status 2>/dev/null || echo missing)
set -- $(od -An -tu1 -N5 /sys/firmware/efi/efivars/SecureBoot-8be4df61-93ca-11d2-aa0d-00e098032b8c)
secure=$5
set -- $(od -An -tx1 -N12 /sys/firmware/efi/efivars/OsIndicationsSupported-8be4df61-93ca-11d2-aa0d-00e098032b8c)
shift 4
echo "linux: os indications supported $*" > /dev/ttyS0
# "disks" on the command line loads the drivers of the SATA disks and names them by their models; "efibootmgr=-o:1,20" runs efibootmgr -o 1,20, as
# a person would.
for word in $(cat /proc/cmdline); do
  case $word in
    disks)
      for module in $(cat /modules); do insmod /$module; done
      for second in 1 2 3 4 5 6 7 8 9 10; do [ -e /dev/sdb1 ] || sleep 1; done
      # The disks come up in either order: /dev/Aster is the one of that model.
      for disk in /sys/block/sd*; do ln -s /dev/${disk##*/} /dev/$(cut -d ' ' -f 1 $disk/device/model); done ;;
    efibootmgr=*) efibootmgr $(printf %s "${word#efibootmgr=}" | tr : ' ') > /dev/ttyS0 ;;
  esac
done
echo linux: secure boot $secure > /dev/ttyS0
echo "linux: started by Boot$current, logo table $logo" > /dev/ttyS0
poweroff -f
"""


def cpio(entries):
    """An archive in the kernel's "newc" format of (name, mode, data) entries."""
    archive = b""
    for number, (name, mode, data) in enumerate([*entries, ("TRAILER!!!", 0, b"")], start=1):
        encoded = name.encode() + b"\0"
        fields = (number, mode, 0, 0, 1, 0, len(data), 0, 0, 0, 0, len(encoded), 0)
        header = b"070701" + b"".join(b"%08X" % field for field in fields) + encoded
        archive += header + bytes(-len(header) % 4) + data + bytes(-len(data) % 4)
    return archive


def program_with_libraries(program):
    """Entries for a program of this computer and the shared libraries that it loads, at the same paths."""
    libraries = re.findall(r"(/\S+) \(0x", subprocess.run(["ldd", program], capture_output=True, text=True).stdout)
    entries = []
    for path in (program, *libraries):
        for folder in reversed(Path(path).parents[:-1]):
            entries.append((str(folder).lstrip("/"), 0o40755, b""))
        entries.append((path.lstrip("/"), 0o100755, Path(path).resolve().read_bytes()))
    return list(dict((entry[0], entry) for entry in entries).values())


def modules_with_dependencies(folder, names):
    """The kernel's modules of these names and those that they need, each after what it needs."""
    needs = {}
    for line in (folder / "modules.dep").read_text().splitlines():
        module, _, dependencies = line.partition(":")
        needs[Path(module).name.split(".")[0]] = [module, *dependencies.split()]
    ordered = []
    for name in names:
        [module, *dependencies] = needs[name]
        for path in [*reversed(dependencies), module]:
            if folder / path not in ordered:
                ordered.append(folder / path)
    return ordered


@pytest.fixture(scope="module")
def kernel():
    """The kernel of Debian's linux-image-amd64 and a busybox initramfs for it, with efibootmgr, made here."""
    [image] = sorted(Path("/boot").glob("vmlinuz-*-amd64"))[-1:] or [None]
    assert image, "linux-image-amd64 is missing (scripts/install-packages installs it)"
    version = image.name.removeprefix("vmlinuz-")
    [module] = Path(f"/lib/modules/{version}/kernel/fs/efivarfs").glob("efivarfs.ko*")
    efibootmgr = shutil.which("efibootmgr")
    assert efibootmgr, "efibootmgr is missing (scripts/install-packages installs it)"
    disk_modules = modules_with_dependencies(Path(f"/lib/modules/{version}"), ["ahci", "sd_mod"])
    initrd = cpio([("bin", 0o40755, b""), ("bin/busybox", 0o100755, Path("/bin/busybox").read_bytes()),
                   ("init", 0o100755, INIT), ("efivarfs.ko", 0o100644, module.read_bytes()),
                   *program_with_libraries(efibootmgr),
                   *((path.name, 0o100644, path.read_bytes()) for path in disk_modules),
                   ("modules", 0o100644, "".join(f"{path.name}\n" for path in disk_modules).encode()),
                   ("options", 0o100644, text(f"{COMMAND_LINE} efibootmgr=-o:1,0,20"))])
    return image.read_bytes(), gzip.compress(initrd, compresslevel=1)


def report(machine):
    """What the system said, once it has switched the machine off: the board's stack is its memory by then."""
    found = machine.wait_for_serial(REPORT, timeout=LINUX_TIMEOUT)
    machine.wait_until(lambda: not machine.running, "the power-off")
    return found.groups()


def install(disk, kernel, path=KERNEL):
    disk.write(path.replace("\\", "/").lstrip("/"), kernel[0])
    disk.write(INITRD.replace("\\", "/").lstrip("/"), kernel[1])


def add_option(machine, number, path, command_line=COMMAND_LINE):
    value = struct.pack("<IH", 1, len(path)) + text("Linux") + path + text(command_line)
    machine.variables.set(f"Boot{number:04X}", GLOBAL, value)


def whole_disk(port):
    """The path that the stock firmware writes for a SATA disk: the disk, and no partition or file."""
    return (node(2, 1, struct.pack("<II", 0x0A0341D0, 0)) + node(1, 1, bytes([2, 0x1F]))
            + node(3, 18, struct.pack("<HHH", port, 0xFFFF, 0)) + END)


def test_the_kernel_starts_from_a_file_path_alone_and_once_from_a_whole_disk(machine, kernel):
    install(machine.disks[1], kernel)
    install(machine.disks[1], kernel, r"\EFI\BOOT\BOOTX64.EFI")
    add_option(machine, 0x20, node(4, 4, text(KERNEL)) + END)
    set_numbers(machine, "BootOrder", 0x20)
    set_numbers(machine, "Timeout", 0)
    machine.start()
    # Nothing has covered the logo that the board shows by default, so the system may keep it up.
    assert report(machine) == ("0020", "1")

    # A one-time option, as an updater writes it.
    machine.stop()
    add_option(machine, 0x21, whole_disk(1))
    set_numbers(machine, "BootNext", 0x21)
    machine.restart()
    assert report(machine)[0] == "0021"
    order = machine.variables.get("BootOrder")
    assert 0x21 not in struct.unpack(f"<{len(order) // 2}H", order), "a one-time option stays out of the order"


def test_the_kernel_chosen_in_the_boot_menu_learns_that_the_logo_is_gone(machine, kernel):
    install(machine.disks[0], kernel)
    add_option(machine, 0x20, node(4, 4, text(KERNEL)) + END)
    # The option's number puts it after the disks' own, but the order has it first.
    set_numbers(machine, "BootOrder", 0x20)
    machine.start()
    open_boot_menu(machine)  # its focused row is the first of the boot order
    machine.press("enter")
    assert report(machine) == ("0020", "0")


def test_entries_and_the_time_out_that_efibootmgr_sets_are_the_boot_menus_and_esc_boots_the_first(machine, kernel):
    install(machine.disks[0], kernel)
    # As an installer adds a system: efibootmgr finds the disk's path itself, puts the new entry first and sets the
    # time-out.
    create = rf"disks efibootmgr=-c:-d:/dev/Aster:-p:1:-L:Created:-l:{KERNEL}:-@:/options:-t:7"
    add_option(machine, 0x20, node(4, 4, text(KERNEL)) + END, f"{COMMAND_LINE} {create}")
    set_numbers(machine, "BootOrder", 0x20)
    set_numbers(machine, "Timeout", 0)
    machine.start()
    # The system reads what setup wrote, not the stock firmware's own values.
    supported = machine.wait_for_serial(r"^linux: os indications supported (.*)$", timeout=LINUX_TIMEOUT)[1]
    assert supported == "01 00 00 00 00 00 00 00"
    created = machine.wait_for_serial(r"BootOrder: (\w{4}),0020,", timeout=LINUX_TIMEOUT)[1]
    assert report(machine)[0] == "0020"

    # POST waits as long as the system asked; the new entry heads the menu; the system that it starts reads that
    # time-out back, and puts the disks first.
    machine.restart()
    open_boot_menu(machine, timeout=7)  # its focused row is the first of the boot order
    machine.press("enter")
    machine.wait_for_serial(r"^Timeout: 7 seconds", timeout=LINUX_TIMEOUT)
    machine.wait_for_serial(r"BootOrder: 0001,0000,0020$", timeout=LINUX_TIMEOUT)
    assert report(machine)[0] == created

    machine.restart()
    open_boot_menu(machine, timeout=7)
    machine.press("esc")
    assert machine.wait_for_serial("disk: Booted from (.*)$")[1] == "DISK1 by Boot0001"
