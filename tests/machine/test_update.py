"""Firmware updates through the real pages: from the stick, and from dnsmasq and nginx."""

import hashlib
import io
import re
import subprocess
import tempfile
import uuid
import zipfile
from pathlib import Path

import pytest

from machine import BUILD
from network import HOST, INDEX, RESOLVER, zipped

IMAGE = BUILD / "media/usb/BIOS/K770-2100.CAP"
# What a checked download is called on the stick.
KEPT = "CORVAN K770-Q-Vantrel-2100.CAP"
WRAPPER_SIZE = 2048
BAR = (56, 640, 488, 680)


def ask_for_the_tool(machine):
    machine.variables.set("EnterQikUpdate", uuid.UUID("96569704-FCF8-4D11-9972-95C0E1FF65B7"), b"\1", 3)


def enable_the_network_stack(machine):
    machine.variables.set("NetworkStackVar", uuid.UUID("D1405D16-7AFC-4695-BB12-41459D3695A2"), b"\1" + bytes(7))


DIALOG = (200, 200, 824, 560)
INTERNET_BUTTON = (757, 660)


def answer(machine, *keys):
    """Presses each key once the dialog has settled, and waits for it to show."""
    machine.key(*keys, box=DIALOG) if keys else machine.wait_for_still_screen(box=DIALOG)


def type_addresses(machine, *addresses):
    """Fills the fixed address's fields, each of which starts at 0. A 0 typed there would show nothing to wait for."""
    for octet in ".".join(addresses).split("."):
        machine.type_into(("" if octet == "0" else octet) + "\t", box=DIALOG)


def expect_flash_and_reset(machine, image=None):
    """`image` is the file that was chosen, by default the build's."""
    machine.wait_for_serial("update: start the flash driver: Success")
    answer(machine, "enter")
    machine.wait_for_change(machine.wait_for_change(machine.screenshot(), BAR), BAR)
    digest = machine.wait_for_serial(r"flash part holds (\w+)")[1]
    assert digest == hashlib.sha256((image or IMAGE.read_bytes())[WRAPPER_SIZE:]).hexdigest()
    machine.wait_for_event("RESET")


def open_the_sticks_folder(machine):
    """Starts the flash tool and opens the stick's folder of images, from its list of drives."""
    ask_for_the_tool(machine)
    machine.start()
    machine.wait_for_serial("update: flash tool")
    answer(machine, "enter", "enter")  # from a drive
    answer(machine, "down", "enter")  # the stick
    answer(machine, "enter")  # its folder


def test_an_image_in_a_folder_of_the_stick_is_flashed(machine):
    open_the_sticks_folder(machine)
    answer(machine, "end", "enter")  # the file
    answer(machine, "enter")  # read it
    expect_flash_and_reset(machine)


@pytest.mark.parametrize("way", ["dhcp", "fixed"])
def test_the_newest_image_of_the_index_is_fetched_copied_and_flashed(machine, network, way):
    network.publish({2007: b"older", 2100: IMAGE.read_bytes(), 2050: b"old"})
    network.serve()
    ask_for_the_tool(machine)
    enable_the_network_stack(machine)
    network.start(machine)
    machine.wait_for_serial("update: flash tool")
    answer(machine, "tab", "enter", "enter")  # from the internet
    if way == "dhcp":
        answer(machine, "enter", "enter")
    else:
        answer(machine, "tab", "tab", "enter", "enter")
        answer(machine)
        type_addresses(machine, "192.0.2.7", "255.255.255.0", "192.0.2.1", "192.0.2.1")
        answer(machine, "tab", "enter")
    machine.wait_until(lambda: ".idx" in network.log("access"), "the index")
    answer(machine, "enter")  # download it
    expect_flash_and_reset(machine)

    assert machine.stick.read(KEPT) == IMAGE.read_bytes()
    client = network.log("access").split()[0]
    assert client == "192.0.2.7" if way == "fixed" else f"DHCPACK(tap0) {client}" in network.log("dnsmasq")


def open_the_online_update(machine, network):
    ask_for_the_tool(machine)
    enable_the_network_stack(machine)
    network.start(machine)
    machine.wait_for_serial("update: flash tool")
    answer(machine, "tab", "enter", "enter")  # from the internet


def again_from_the_flash_tool(machine):
    answer(machine, "enter")  # the message
    before = machine.wait_for_still_screen(box=DIALOG)
    machine.click(*INTERNET_BUTTON)
    machine.wait_for_change(before, DIALOG)


ARCHIVE = "/pub/bios/K770-2100.zip"


def spoil_the_crc(network):
    archive = bytearray((network.folder / "www" / ARCHIVE[1:]).read_bytes())
    archive[archive.rindex(b"PK\1\2") + 16] ^= 1  # the central directory's CRC
    network.put(ARCHIVE, bytes(archive))


def cut_midway(machine, network):
    """Kills the server once the bar has moved. It sends the archive in about a minute, which leaves a busy machine
    time to see the bar move before the end."""
    machine.wait_for_change(machine.screenshot(), DIALOG)
    network.stop_http()


# What spoils the site, when: before the index is read, between index and download, or during the download; and the
# step that fails.
FAULTS = {
    "junk index": ("index", lambda network: network.put(INDEX, b"<html>Please log in</html>"), "read index: .*"),
    "404": ("archive", lambda network: (network.folder / "www" / ARCHIVE[1:]).unlink(), "download: .*"),
    "bad CRC": ("archive", spoil_the_crc, "unzip: CRC Error"),
    "cut": ("download", None, "download: .*"),
}


@pytest.mark.parametrize("fault", FAULTS)
def test_a_fault_of_the_site_tells_the_user_and_a_retry_works(machine, network, fault):
    when, spoil, step = FAULTS[fault]
    images = {2007: b"older", 2100: IMAGE.read_bytes()}
    network.publish(images)
    network.serve()
    if when == "download":
        network.stop_http()
        network.serve_http(rate=IMAGE.stat().st_size // 60)
    if when == "index":
        spoil(network)
    open_the_online_update(machine, network)
    answer(machine, "enter", "enter")  # DHCP
    if when != "index":
        machine.wait_for_serial(r"net: GET /pub/\S+\.idx: Success")
        if when == "archive":
            spoil(network)
        answer(machine, "enter")  # download it
        if when == "download":
            cut_midway(machine, network)
            received, total = machine.wait_for_serial(rf"net: GET {ARCHIVE}: .*, (\d+) of (\d+) bytes").groups()
            assert 0 < int(received) < int(total)
    machine.wait_for_serial(f"^net: {step}$")
    assert machine.wait_for_serial(r"^update: (.*)$")[1] == "File not found!"
    # The client closed or reset what it gave up: nginx would keep an idle connection for 75 s.
    network.wait_for_closed_connections(30)

    network.publish(images)
    if when == "download":
        network.serve_http()
    again_from_the_flash_tool(machine)
    answer(machine, "enter", "enter")  # DHCP
    machine.wait_for_serial(r"net: GET /pub/\S+\.idx: Success")
    answer(machine, "enter")  # download it
    expect_flash_and_reset(machine)


def test_an_equal_version_is_up_to_date(machine, network):
    network.publish({2006: b"the same"})
    network.serve()
    open_the_online_update(machine, network)
    answer(machine, "enter", "enter")  # DHCP
    assert machine.wait_for_serial(r"^update: (.*)$")[1] == ":)"


def test_a_lost_query_is_asked_again_at_the_public_resolver(machine, network):
    network.publish({2100: IMAGE.read_bytes()})
    network.serve()
    open_the_online_update(machine, network)
    answer(machine, "tab", "tab", "enter", "enter")  # a fixed address
    answer(machine)
    # Beyond the router, which forwards nothing, so the query is lost without a word.
    type_addresses(machine, "192.0.2.7", "255.255.255.0", "192.0.2.1", "198.51.100.54")
    answer(machine, "tab", "enter")
    machine.wait_for_serial(r"net: look-up at 198\.51\.100\.54: Time Out")
    machine.wait_for_serial(rf"net: look-up at {RESOLVER.replace('.', '[.]')}: Success")
    machine.wait_for_serial(r"net: GET /pub/\S+\.idx: Success")
    # Drawn from the stock firmware's generator: each query has a number and a port of its own.
    assert "net: random numbers from the generator" in machine.serial()
    queries = re.findall(r"net: query (\w+) from port (\d+)", machine.serial())
    assert len(queries) == 2 and len({number for number, _ in queries}) == len({port for _, port in queries}) == 2


def test_a_server_where_nothing_listens_is_passed_at_once(machine, network):
    network.publish({2100: IMAGE.read_bytes()})
    network.serve(public_resolver=False)
    open_the_online_update(machine, network)
    answer(machine, "tab", "tab", "enter", "enter")  # a fixed address
    answer(machine)
    # The namespace's own address, where nothing listens now; and so the public resolver's.
    type_addresses(machine, "192.0.2.7", "255.255.255.0", "192.0.2.1", "198.51.100.80")
    answer(machine, "tab", "enter")
    assert machine.wait_for_serial(r"^update: (.*)$")[1] == "Connection Failed."
    looked_up = re.findall(r"net: look-up at ([\d.]+): (.*)", machine.serial())
    assert [server for server, _ in looked_up] == ["198.51.100.80", RESOLVER, RESOLVER]
    assert all(status != "Time Out" for _, status in looked_up), looked_up


def test_an_entry_name_cannot_leave_the_root_of_the_stick(machine, network):
    network.publish({2100: b""})
    network.put(ARCHIVE, zipped("\\EFI\\BOOT\\BOOTX64.EFI", IMAGE.read_bytes()))
    network.serve()
    machine.stick.write("EFI/BOOT/BOOTX64.EFI", b"loader")
    open_the_online_update(machine, network)
    answer(machine, "enter", "enter")  # DHCP
    machine.wait_for_serial(r"net: GET /pub/\S+\.idx: Success")
    answer(machine, "enter")  # download it
    machine.wait_for_serial(r"net: copy .* to a USB drive: Success")
    assert machine.stick.read("EFI/BOOT/BOOTX64.EFI") == b"loader"
    assert "BOOTX64.EFI" not in machine.stick.files()
    assert machine.stick.read(KEPT) == IMAGE.read_bytes()


def test_a_refused_download_leaves_the_stick_as_it_was(machine, network):
    network.publish({2100: b""})
    network.put(ARCHIVE, zipped("startup.nsh", b"echo hello"))
    network.serve()
    machine.stick.write(KEPT, b"mine")
    before = machine.stick.files()
    open_the_online_update(machine, network)
    answer(machine, "enter", "enter")  # DHCP
    machine.wait_for_serial(r"net: GET /pub/\S+\.idx: Success")
    answer(machine, "enter")  # download it
    machine.wait_for_serial(r"update: find the flash driver: (?!Success)")
    assert machine.stick.files() == before
    assert machine.stick.read(KEPT) == b"mine"


def test_a_lease_whose_name_server_alone_answers(machine, network):
    network.publish({2100: IMAGE.read_bytes()})
    network.serve(public_resolver=False)
    open_the_online_update(machine, network)
    answer(machine, "enter", "enter")  # DHCP
    machine.wait_for_serial(r"net: the lease names 192\.0\.2\.1$")
    machine.wait_for_serial(r"net: look-up at 192\.0\.2\.1: Success")
    machine.wait_for_serial(r"net: GET /pub/\S+\.idx: Success")
    assert f"query[A] {HOST} from" in network.log("dnsmasq")


def tool_zip(*command):
    """An archive that a tool makes now, from a file of that name; "-" in the command stands for a pipe."""
    def make(name, content):
        with tempfile.TemporaryDirectory() as folder:
            (Path(folder) / name).write_bytes(content)
            line = [part.replace("NAME", name) for part in command]
            if "-" in command:
                return subprocess.run(line, input=content, capture_output=True, cwd=folder, check=True).stdout
            subprocess.run(line, capture_output=True, cwd=folder, check=True)
            return (Path(folder) / "a.zip").read_bytes()
    return make


def python_stored(name, content):
    archive = io.BytesIO()
    with zipfile.ZipFile(archive, "w") as writer:
        writer.writestr(name, content)
    return archive.getvalue()


ARCHIVERS = {
    "stored by Python": python_stored,
    "streamed by Info-ZIP": tool_zip("zip", "-q", "-", "-"),
    "stored by 7-Zip": tool_zip("7z", "a", "-tzip", "-mx=0", "a.zip", "NAME"),
}


@pytest.mark.parametrize("archiver", ARCHIVERS)
def test_an_archive_as_a_tool_writes_it_is_flashed(machine, network, archiver):
    network.publish({2100: IMAGE.read_bytes()}, archiver=ARCHIVERS[archiver])
    network.serve()
    open_the_online_update(machine, network)
    answer(machine, "enter", "enter")  # DHCP
    machine.wait_for_serial(r"net: GET /pub/\S+\.idx: Success")
    answer(machine, "enter")  # download it
    expect_flash_and_reset(machine)


def test_another_kind_of_archive_is_named_as_such(machine, network):
    network.publish({2100: IMAGE.read_bytes()}, archiver=tool_zip("7z", "a", "-tzip", "-mm=BZip2", "a.zip", "NAME"))
    network.serve()
    open_the_online_update(machine, network)
    answer(machine, "enter", "enter")  # DHCP
    machine.wait_for_serial(r"net: GET /pub/\S+\.idx: Success")
    answer(machine, "enter")  # download it
    assert machine.wait_for_serial(r"^update: (.*)$")[1] == "This kind of archive is not supported."
