#!/usr/bin/python3
"""Makes an HII package list with a simple font: the glyphs beyond ASCII that some text files use."""

import argparse
import struct
import sys
import uuid
from pathlib import Path

from forms.packages import package, package_list

LIST_GUID = uuid.UUID("D83A5F16-70C2-4E9B-A641-2B9E07C5D3F8")
SIMPLE_FONTS = 0x07
WIDE_ATTRIBUTE = 0x02
SOURCE_ROWS = 16
LAST_ASCII = 0x7F


def column(rows):
    """Sets 16 rows into the 19 of a character cell, on the baseline of the firmware's own letters."""
    return bytes(1) + rows + bytes(2)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("glyphs", type=Path, help="lines of CODE:BITS in hexadecimal, 8 or 16 pixels wide")
    parser.add_argument("output", type=Path)
    parser.add_argument("texts", type=Path, nargs="+")
    arguments = parser.parse_args()

    glyphs = dict(line.split(":") for line in arguments.glyphs.read_text().split())
    characters = set().union(*(path.read_text(encoding="utf-8") for path in arguments.texts))
    narrow, wide = [], []
    for code in sorted(code for code in map(ord, characters) if code > LAST_ASCII):
        if f"{code:04X}" not in glyphs:
            sys.exit(f"make_text_font: there is no glyph for {chr(code)} (U+{code:04X})")
        bits = bytes.fromhex(glyphs[f"{code:04X}"])
        if len(bits) == SOURCE_ROWS:
            narrow.append(struct.pack("<HB", code, 0) + column(bits))
        else:
            wide.append(struct.pack("<HB", code, WIDE_ATTRIBUTE) + column(bits[0::2]) + column(bits[1::2]) + bytes(3))

    font = package(SIMPLE_FONTS, struct.pack("<HH", len(narrow), len(wide)) + b"".join(narrow + wide))
    arguments.output.parent.mkdir(parents=True, exist_ok=True)
    arguments.output.write_bytes(package_list(LIST_GUID.bytes_le, [font]))


if __name__ == "__main__":
    main()
