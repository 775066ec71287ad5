"""Reads and writes the non-volatile variables in a machine's vars.fd."""

import struct
import uuid

GLOBAL = uuid.UUID("8BE4DF61-93CA-11D2-AA0D-00E098032B8C")
SETUP = uuid.UUID("EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9")

# The global variables that the board keeps under a GUID of its own (board/qemu/variable_driver/main.cpp).
_OVERLAY = uuid.UUID("6C0D3F5A-91B7-4E28-8A43-D27E5B19C604")
_OVERLAID = {"PlatformLang", "Timeout"}

_VOLUME_HEADER_LENGTH = struct.Struct("<48xH")
_STORE_HEADER = struct.Struct("<16xI8x")  # size
_RECORD = struct.Struct("<HBxI28xII16s")  # mark, state, attributes, name size, data size, vendor
_STATE_OFFSET = 2
_MARK = 0x55AA
_ADDED, _BEING_REPLACED, _DELETED = 0x3F, 0x3E, 0x3C
_BLANK_STATE, _BLANK = 0xFF, 0xFFFFFFFF


def _key(name, guid):
    guid = uuid.UUID(str(guid))
    return name, _OVERLAY if guid == GLOBAL and name in _OVERLAID else guid


class VariableStore:
    """Reading works at any time; writing only while the machine is off."""

    def __init__(self, path):
        self._path = path

    def all(self):
        """Maps (name, GUID) to the value."""
        records, _, _ = self._parse(self._path.read_bytes())
        return {key: value for _, key, value in records}

    def get(self, name, guid=GLOBAL):
        return self.all().get(_key(name, guid))

    def set(self, name, guid, value, attributes=7):
        """An empty value deletes the variable."""
        name, guid = _key(name, guid)
        image = bytearray(self._path.read_bytes())
        records, free, end = self._parse(image)
        if any(byte != 0xFF for byte in image[free:end]):
            raise ValueError("the variable store cannot be read to its end, so it is not written")
        for offset, key, _ in records:
            if key == (name, guid):
                image[offset + _STATE_OFFSET] = _DELETED
        if value:
            text = (name + "\0").encode("utf-16-le")
            record = _RECORD.pack(_MARK, _ADDED, attributes, len(text), len(value), guid.bytes_le) + text + bytes(value)
            if free + len(record) > end:
                raise ValueError("the variable store is full")
            image[free:free + len(record)] = record
        self._path.write_bytes(image)

    @staticmethod
    def _parse(image):
        """The live records as (offset, key, value), oldest first; where the free space starts; where it ends."""
        (start,) = _VOLUME_HEADER_LENGTH.unpack_from(image)
        end = start + _STORE_HEADER.unpack_from(image, start)[0]
        offset = start + _STORE_HEADER.size
        records = []
        while offset + _RECORD.size <= end:
            mark, state, attributes, name_size, data_size, vendor = _RECORD.unpack_from(image, offset)
            if mark != _MARK:
                break
            if state == _BLANK_STATE or _BLANK in (name_size, data_size, attributes):
                # A header that a power cut left unfinished: the variable driver takes it for one without name or data.
                name_size = data_size = 0
            name = offset + _RECORD.size
            data = name + name_size
            if data + data_size > end:
                break
            if state in (_ADDED, _BEING_REPLACED):
                key = image[name:data - 2].decode("utf-16-le"), uuid.UUID(bytes_le=vendor)
                records.append((offset, key, bytes(image[data:data + data_size])))
            offset = (data + data_size + 3) & ~3
        return records, offset, end
