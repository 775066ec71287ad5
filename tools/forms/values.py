"""The types of stored values, and how a written value becomes bytes."""

import struct
from dataclasses import dataclass

from .ifr import ValueType
from .packages import ucs2


@dataclass(frozen=True)
class Type:
    name: str
    size: int
    code: ValueType

    def limits(self, signed=False):
        span = 1 << 8 * self.size
        return (-span // 2, span // 2 - 1) if signed else (0, span - 1)

    def integer(self, value):
        return value.to_bytes(self.size, "little", signed=value < 0)


TYPES = {
    kind.name: kind
    for kind in (
        Type("u8", 1, ValueType.UINT8),
        Type("u16", 2, ValueType.UINT16),
        Type("u32", 4, ValueType.UINT32),
        Type("u64", 8, ValueType.UINT64),
        Type("char16", 2, ValueType.STRING),
        Type("date", 4, ValueType.DATE),
        Type("time", 3, ValueType.TIME),
        Type("link", 22, ValueType.REF),
    )
}
_CALENDAR = {
    "date": ("<HBB", "[year, month, day]", ((0, 9999), (1, 12), (1, 31))),
    "time": ("<BBB", "[hour, minute, second]", ((0, 23), (0, 59), (0, 59))),
}


def encode(kind, count, tokens):
    """The bytes of `count` elements; those that `tokens` does not give are zero."""
    first = tokens[0]
    if kind.name in _CALENDAR:
        layout, shape, limits = _CALENDAR[kind.name]
        if len(tokens) != len(limits):
            raise first.error(f"a {kind.name} is written {shape}")
        data = struct.pack(layout, *(token.number(*limit) for token, limit in zip(tokens, limits)))
    elif kind.name == "char16":
        data = ucs2(first.text())[: -kind.size]
    else:
        data = b"".join(kind.integer(token.number(kind.limits(signed=True)[0], kind.limits()[1])) for token in tokens)
    if len(data) > kind.size * count:
        raise first.error("the value is longer than its field")
    return data.ljust(kind.size * count, b"\0")
