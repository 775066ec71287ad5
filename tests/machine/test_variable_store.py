"""The test's reader of vars.fd, on stores made here: no machine needed."""

import struct
import uuid

import pytest

from variable_store import GLOBAL, VariableStore

_HEADER = 72
_SIZE = 4096


def record(name, value, state=0x3F, vendor=GLOBAL, sizes=None):
    text = (name + "\0").encode("utf-16-le")
    name_size, data_size = sizes or (len(text), len(value))
    header = struct.pack("<HBxI28xII16s", 0x55AA, state, 7, name_size, data_size, vendor.bytes_le)
    whole = header + text + bytes(value)
    return whole + b"\xff" * (-len(whole) % 4)


def store(path, *records):
    volume = bytearray(b"\0" * 48 + struct.pack("<H", _HEADER) + b"\0" * (_HEADER - 50))
    volume += b"\0" * 16 + struct.pack("<I", _SIZE) + b"\0" * 8
    body = b"".join(records)
    volume += body + b"\xff" * (_SIZE - 28 - len(body))
    path.write_bytes(bytes(volume))
    return VariableStore(path)


def test_a_header_that_a_power_cut_left_blank_is_read_as_the_variable_driver_reads_it(tmp_path):
    # The driver wrote the header and was cut off before its state; it put the next record just after the header.
    blank = record("BootOrder", b"\x00\x00", state=0xFF)[:60]
    variables = store(tmp_path / "vars.fd", record("ConOut", b"\x01" * 30), blank, record("BootOrder", b"\x01\x00"))
    assert variables.get("BootOrder") == b"\x01\x00"
    assert variables.get("ConOut") == b"\x01" * 30

    variables.set("Timeout", GLOBAL, b"\x05\x00")
    assert variables.get("BootOrder") == b"\x01\x00"
    assert variables.get("ConOut") == b"\x01" * 30
    assert variables.get("Timeout") == b"\x05\x00"


@pytest.mark.parametrize("tail", [
    struct.pack("<HBx", 0x1234, 0x3F) + b"\0" * 56,
    record("Lost", b"\x01", sizes=(10, 10_000)),
    record("ConIn", b"\x02"), ], ids=["unmarked", "too long", "zeros"])
def test_a_store_that_cannot_be_read_to_its_end_is_not_written(tmp_path, tail):
    path = tmp_path / "vars.fd"
    variables = store(path, record("ConOut", b"\x01" * 30), tail, record("ConIn", b"\x02") + b"\0" * 8)
    before = path.read_bytes()
    with pytest.raises(ValueError):
        variables.set("BootOrder", GLOBAL, b"\x00\x00")
    assert path.read_bytes() == before
    assert variables.get("ConOut") == b"\x01" * 30
