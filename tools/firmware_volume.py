"""Builds firmware volumes, files and sections in the PI format. Every function returns bytes, so they nest."""

import enum
import struct
import uuid

FILE_SYSTEM_2 = uuid.UUID("8C8CE578-8A3D-4F1C-9935-896185C32DD3")
BLOCK_SIZE = 4096
ERASED = b"\xff"
_MAX_SIZE = 0xFFFFFE  # of a file or section; the field has 24 bits, and all ones announces an extended header

_READ_ENABLED = 0x00000006
_MEMORY_MAPPED = 0x00000400
_ERASE_POLARITY = 0x00000800
_ALIGNMENT_8 = 0x00030000

_NO_DATA_CHECKSUM = 0xAA
_STATE_DATA_VALID = 0xF8  # three bits, programmed from one to zero


class FileType(enum.IntEnum):
    RAW = 0x01
    FREEFORM = 0x02
    DRIVER = 0x07
    APPLICATION = 0x09
    VOLUME_IMAGE = 0x0B


class SectionType(enum.IntEnum):
    COMPRESSION = 0x01
    GUID_DEFINED = 0x02
    PE32 = 0x10
    DXE_DEPEX = 0x13
    USER_INTERFACE = 0x15
    VOLUME_IMAGE = 0x17
    FREEFORM_SUBTYPE_GUID = 0x18
    RAW = 0x19


def _size_field(size):
    if size > _MAX_SIZE:
        raise ValueError(f"{size} bytes do not fit in a file or section")
    return size.to_bytes(3, "little")


def _join_aligned(parts, alignment, filler):
    joined = bytearray()
    for part in parts:
        joined += filler * (-len(joined) % alignment) + part
    return bytes(joined)


def section(kind, data):
    return _size_field(4 + len(data)) + bytes([kind]) + data


def freeform_section(subtype, data):
    return section(SectionType.FREEFORM_SUBTYPE_GUID, subtype.bytes_le + data)


def name_section(name):
    return section(SectionType.USER_INTERFACE, (name + "\0").encode("utf-16-le"))


def section_stream(sections):
    """Sections as they follow each other in a file or inside an encapsulating section."""
    return _join_aligned(sections, 4, b"\0")


def file(name, kind, sections):
    data = section_stream(sections)

    def header(checksum, data_checksum, state):
        return name.bytes_le + bytes([checksum, data_checksum, kind, 0]) + _size_field(24 + len(data)) + bytes([state])

    return header(-sum(header(0, 0, 0)) & 0xFF, _NO_DATA_CHECKSUM, _STATE_DATA_VALID) + data


def volume(files):
    data = _join_aligned(files, 8, ERASED)
    layout = struct.Struct("<16x16sQ4sIHHHxBII8x")
    blocks = -(-(layout.size + len(data)) // BLOCK_SIZE)
    attributes = _READ_ENABLED | _MEMORY_MAPPED | _ERASE_POLARITY | _ALIGNMENT_8

    def header(checksum):
        return layout.pack(FILE_SYSTEM_2.bytes_le, blocks * BLOCK_SIZE, b"_FVH", attributes, layout.size, checksum, 0,
                           2, blocks, BLOCK_SIZE)

    checksum = -sum(word for (word,) in struct.iter_unpack("<H", header(0))) & 0xFFFF
    return (header(checksum) + data).ljust(blocks * BLOCK_SIZE, ERASED)
