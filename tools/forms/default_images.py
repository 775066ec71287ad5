"""The StdDefaults and MfgDefaults images: variable stores in the NVAR format."""

import struct

from .stores import NON_VOLATILE

_RECORD = struct.Struct("<4sH3sBB")
_NO_NEWER_RECORD = b"\xff\xff\xff"
_VALID, _ASCII_NAME = 0x80, 0x02
_ERASED_GAP = b"\xff" * 16  # Ends the records, so that no reader takes the GUID table for one.


def _default_value(store, questions, default_store):
    """A variable's bytes, or None when nothing in it has a default."""
    sources = [(q.place.offset, q.defaults) for q in questions if q.place and q.place.field.store is store]
    sources += [(field.offset, field.defaults) for field in store.fields.values()]
    pieces = [(offset, bytes(defaults[default_store])) for offset, defaults in sources if default_store in defaults]
    value = bytearray(store.size)
    for offset, data in pieces:
        value[offset : offset + len(data)] = data
    return bytes(value) if pieces else None


def build_default_image(form_set, default_store):
    questions = form_set.questions()
    records, guids = b"", []
    for store in form_set.names.stores:
        if store.is_name_value() or not store.attributes & NON_VOLATILE:
            continue
        value = _default_value(store, questions, default_store)
        if value is None:
            continue
        if store.guid not in guids:
            guids.append(store.guid)
        body = store.name.encode() + b"\0" + value
        size = _RECORD.size + len(body)
        if size >= 0xFFFF:
            raise store.token.error(f"{store.name} is too large for a default image")
        records += _RECORD.pack(b"NVAR", size, _NO_NEWER_RECORD, _VALID | _ASCII_NAME, guids.index(store.guid)) + body
    return records + _ERASED_GAP + b"".join(reversed(guids))
