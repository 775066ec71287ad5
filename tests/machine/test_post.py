"""The POST screen, as a person and an operating system see it."""

import re
import struct
import subprocess

from PIL import Image

from variable_store import GLOBAL

PASSWORD_RECORD = ("ORLOKESHSetup", "C811FA38-42C8-4579-A9BB-60E94EDDFB34")
ACCENT, BAR, PROMPT = (0x2D, 0xD4, 0xBF), (0xC0, 0xC0, 0xC0), (0x98, 0x98, 0x98)
BGRT_START = b"BGRT" + struct.pack("<I", 56)
LOW_MEMORY_END = 0x80000000


def shows(picture, color, top, bottom):
    """Whether the colour is there between two heights, given as parts of the whole."""
    band = picture.crop((0, int(picture.height * top), picture.width, int(picture.height * bottom)))
    return color in {found for _, found in band.getcolors(band.width * band.height)}


def start(machine, quiet_boot):
    machine.variables.set(*PASSWORD_RECORD, bytes(80) + bytes([quiet_boot]))
    machine.variables.set("Timeout", GLOBAL, b"\xff\xff")
    machine.start()
    machine.wait_for_serial("board: POST handshake")
    return machine.wait_for_screen(lambda picture: shows(picture, PROMPT, 0.85, 1), "the key prompt")


def leave_logo(machine):
    machine.press("tab")
    return machine.wait_for_screen(lambda now: shows(now, ACCENT, 0, 0.2) and shows(now, PROMPT, 0.21, 0.35),
                                   "the header and the messages")


def read_memory(machine, address, size):
    dump = machine.state / "memory.bin"
    machine.qmp.execute("pmemsave", val=address, size=size, filename=str(dump))
    return dump.read_bytes()


def published_bgrt(machine):
    """Follows the tables as an operating system does, from the root pointer near the end of memory."""
    window = 32 << 20
    end = min(machine.qmp.execute("query-memory-size-summary")["base-memory"], LOW_MEMORY_END)
    memory = read_memory(machine, end - window, window)
    roots = (memory[match.start():][:36] for match in re.finditer(b"RSD PTR ", memory))
    root = next(root for root in roots if root[15] == 2 and sum(root) % 256 == 0)
    index = read_memory(machine, struct.unpack_from("<Q", root, 24)[0], 1024)
    addresses = struct.iter_unpack("<Q", index[36:struct.unpack_from("<I", index, 4)[0]])
    [table] = [table for (at,) in addresses if (table := read_memory(machine, at, 56)).startswith(BGRT_START)]
    return table


def disassemble(table, folder):
    (folder / "bgrt.dat").write_bytes(table)
    result = subprocess.run(["iasl", "-d", "bgrt.dat"], cwd=folder, capture_output=True, text=True, check=True)
    listing = (folder / "bgrt.dsl").read_text()
    assert not re.search("Warning|Incorrect|Invalid", result.stdout + result.stderr + listing)
    return {name.strip(): value for name, value in re.findall(r"\]([\w ()]+) : (\S+)", listing)}


def test_logo_bar_and_prompt_give_way_to_the_messages(machine):
    picture = start(machine, quiet_boot=1)
    assert shows(picture, ACCENT, 0.2, 0.5) and shows(picture, BAR, 0.6, 0.7)
    assert not shows(leave_logo(machine), BAR, 0.6, 0.7)


def test_the_operating_system_gets_the_scaled_logo(machine, tmp_path):
    picture = start(machine, quiet_boot=2)
    assert picture.size == (1920, 1080)
    fields = disassemble(published_bgrt(machine), tmp_path)
    address, x, y = (int(fields[name], 16) for name in ("Image Address", "Image OffsetX", "Image OffsetY"))
    assert (fields["Status (decoded below)"], x, y) == ("01", 576, 205)
    (tmp_path / "logo.bmp").write_bytes(read_memory(machine, address, 4 << 20))
    with Image.open(tmp_path / "logo.bmp") as logo:
        assert logo.size == (768, 414)
        assert logo.tobytes() == picture.crop((x, y, x + logo.width, y + logo.height)).tobytes()

    leave_logo(machine)
    assert disassemble(published_bgrt(machine), tmp_path)["Status (decoded below)"] == "00"
