import struct
import uuid

import pytest

import pack_volume

FIRST = uuid.UUID("11111111-2222-3333-4444-555555555555")
SECOND = uuid.UUID("66666666-7777-8888-9999-aaaaaaaaaaaa")


def records(data, start, size_offset, alignment):
    """Splits a run of files or sections, whose headers both have a 24-bit size."""
    while start < len(data) and data[start:start + 4] != b"\xff" * 4:
        size = int.from_bytes(data[start + size_offset:start + size_offset + 3], "little")
        yield data[start:start + size]
        start += size + -size % alignment


def test_odd_sized_contents_come_back_aligned_and_checksummed(tmp_path):
    (tmp_path / "a").write_bytes(b"abc")
    (tmp_path / "b").write_bytes(b"x" * 4097)
    manifest = tmp_path / "manifest"
    manifest.write_text(f"application One {FIRST}  # why\n  pe32 a\n  freeform {SECOND} $DIR/b\n\ndata Two {SECOND} a\n")

    volume = pack_volume.pack(pack_volume.parse_manifest(manifest, {"DIR": tmp_path}))

    length, signature, header_length = struct.unpack_from("<32xQ4s4xH", volume)
    assert (length, signature, length % 4096) == (len(volume), b"_FVH", 0)
    assert sum(struct.unpack_from(f"<{header_length // 2}H", volume)) % 0x10000 == 0
    one, two = records(volume, header_length, 20, 8)
    assert (one[:16], two[:16]) == (FIRST.bytes_le, SECOND.bytes_le)
    assert (sum(one[:17]) + sum(one[18:23])) % 0x100 == 0
    assert [section[3:] for section in records(one, 24, 0, 4)] == [
        b"\x10abc", b"\x18" + SECOND.bytes_le + b"x" * 4097, b"\x15O\0n\0e\0\0\0"]
    assert next(records(two, 24, 0, 4))[3:] == b"\x19abc"


@pytest.mark.parametrize("line, complaint", [
    (f"data Two {FIRST} a", "another file"),
    ("data Two 1234 a", "UUID"),
    ("  raw $NOWHERE/a", r"\$NOWHERE is not defined"),
    ("  picture a", "neither"),
])
def test_mistakes_name_their_line(tmp_path, line, complaint):
    manifest = tmp_path / "manifest"
    manifest.write_text(f"data One {FIRST} a\n{line}\n")
    with pytest.raises(pack_volume.ManifestError, match=f"manifest:2: .*{complaint}"):
        pack_volume.parse_manifest(manifest, {})
