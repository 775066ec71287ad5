"""A tree of IFR opcodes and its encoding."""

import struct
import uuid
from enum import IntEnum

# In the order of their numbers, from 0x01.
Code = IntEnum(
    "Code",
    """FORM SUBTITLE TEXT IMAGE ONE_OF CHECKBOX NUMERIC PASSWORD ONE_OF_OPTION SUPPRESS_IF LOCKED ACTION RESET_BUTTON
    FORM_SET REF NO_SUBMIT_IF INCONSISTENT_IF EQ_ID_VAL EQ_ID_ID EQ_ID_VAL_LIST AND OR NOT RULE GRAY_OUT_IF DATE TIME
    STRING REFRESH DISABLE_IF ANIMATION TO_LOWER TO_UPPER MAP ORDERED_LIST VARSTORE VARSTORE_NAME_VALUE VARSTORE_EFI
    VARSTORE_DEVICE VERSION END MATCH GET SET READ WRITE EQUAL NOT_EQUAL GREATER_THAN GREATER_EQUAL LESS_THAN
    LESS_EQUAL BITWISE_AND BITWISE_OR BITWISE_NOT SHIFT_LEFT SHIFT_RIGHT ADD SUBTRACT MULTIPLY DIVIDE MODULO RULE_REF
    QUESTION_REF1 QUESTION_REF2 UINT8 UINT16 UINT32 UINT64 TRUE FALSE TO_UINT TO_STRING TO_BOOLEAN MID FIND TOKEN
    STRING_REF1 STRING_REF2 CONDITIONAL QUESTION_REF3 ZERO ONE ONES UNDEFINED LENGTH DUP THIS SPAN VALUE DEFAULT
    DEFAULTSTORE FORM_MAP CATENATE GUID SECURITY MODAL_TAG REFRESH_ID""",
)


class ValueType(IntEnum):
    UINT8 = 0
    UINT16 = 1
    UINT32 = 2
    UINT64 = 3
    BOOLEAN = 4
    TIME = 5
    DATE = 6
    STRING = 7
    OTHER = 8
    BUFFER = 0x0B
    REF = 0x0C


CONDITIONS = {"suppress_if": Code.SUPPRESS_IF, "gray_out_if": Code.GRAY_OUT_IF, "disable_if": Code.DISABLE_IF}
CHECKS = {"inconsistent_if": Code.INCONSISTENT_IF, "no_submit_if": Code.NO_SUBMIT_IF}

STANDARD_DEFAULTS, MANUFACTURING_DEFAULTS = 0, 1
NO_GUID = bytes(16)
PLATFORM_SETUP_GUID = uuid.UUID("93039971-8545-4B04-B45E-32EB8326040E").bytes_le
STANDARD_FORM_GUID = uuid.UUID("3BD2F4EC-E524-46E4-A9D8-510117425562").bytes_le
_EXTENSION_GUID = uuid.UUID("0F0B1735-87A0-4193-B266-538C38AF48CE").bytes_le
_EXTENSIONS = {"label": 0, "class": 3, "subclass": 4}

_HEADER_SIZE, _LONGEST, _SCOPE_BIT = 2, 0x7F, 0x80


class Op:
    """One opcode. `layout` is the `struct` format of its fields; `children` is its scope, or None without one."""

    def __init__(self, code, layout="", *fields, children=None, origin=None):
        self.code, self.layout, self.fields, self.children = code, "<" + layout, fields, children
        self.origin = origin  # What it was made for, where the setup data needs to know.
        self.offset = None  # From the start of the package, once encoded.

    def size(self):
        return _HEADER_SIZE + struct.calcsize(self.layout)

    def checked(self, token):
        """For an opcode whose length depends on the description."""
        if self.size() > _LONGEST:
            raise token.error(f"this needs {self.size()} bytes, and an opcode holds {_LONGEST}")
        return self

    def descendants(self):
        for child in self.children or []:
            yield child
            yield from child.descendants()

    def encode(self, out):
        self.offset = len(out)
        out += bytes([self.code, self.size() | (0 if self.children is None else _SCOPE_BIT)])
        out += struct.pack(self.layout, *self.fields)
        if self.children is not None:
            for child in [*self.children, Op(Code.END)]:
                child.encode(out)


def extension(name, number):
    """A label, class or subclass opcode."""
    return Op(Code.GUID, "16sBH", _EXTENSION_GUID, _EXTENSIONS[name], number)
