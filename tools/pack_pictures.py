"""Makes the GUI's image set, or the header of its ids, from the list of pictures.

The set is one record after another, each a 16-bit id, a 32-bit size and a PNG file of that size.
"""

import argparse
import re
import struct
import sys
import zlib
from pathlib import Path

# PNG's row filters. Setup decodes each picture on its way to the screen, and undoing the Paeth filter, or the average,
# costs it several times what the others do; so the packer leaves only these, at little cost in size.
NONE, SUB, UP, AVERAGE, PAETH = range(5)
CHEAP_FILTERS = (NONE, SUB, UP)
# The one layout that is refiltered: 8-bit samples of red, green, blue and alpha, not interlaced.
BIT_DEPTH, RGBA, NOT_INTERLACED = 8, 6, 0
BYTES_PER_PIXEL = 4


def constant_name(name):
    return "k" + "".join(word.capitalize() for word in re.split("[/_]", name))


def read_list(path):
    """The ids by picture name. Ends the program at a mistake."""
    pictures = {}
    for number, line in enumerate(path.read_text().splitlines(), 1):
        if not (line := line.partition("#")[0].strip()):
            continue
        match = re.fullmatch(r"([a-z0-9_/]+)\s+(\d+)", line)
        if not match or not 0 < int(match[2]) <= 0xFFFF:
            sys.exit(f"{path}:{number}: expected a name and an id from 1 to 65535")
        name, picture_id = match[1], int(match[2])
        if name in pictures or picture_id in pictures.values():
            sys.exit(f"{path}:{number}: the name or the id is taken")
        if not (path.parent / f"{name}.svg").exists():
            sys.exit(f"{path}:{number}: there is no {name}.svg")
        pictures[name] = picture_id
    return pictures


def header(pictures):
    constants = "".join(f"inline constexpr uint16_t {constant_name(name)} = {picture_id};\n"
                        for name, picture_id in pictures.items())
    return (f"#pragma once\n\n#include <cstdint>\n\nnamespace vantrel::pictures {{\n\n{constants}\n"
            "}  // namespace vantrel::pictures\n")


def chunks(png):
    """The type and data of each chunk."""
    if png[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit("not a PNG file")
    at = 8
    while at < len(png):
        (length,) = struct.unpack_from(">I", png, at)
        yield png[at + 4:at + 8], png[at + 8:at + 8 + length]
        at += 12 + length


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def unfilter(kind, row, above, step):
    """The row's bytes, in place."""
    if kind == SUB:
        for i in range(step, len(row)):
            row[i] = (row[i] + row[i - step]) & 0xFF
    elif kind == UP:
        row[:] = bytes((a + b) & 0xFF for a, b in zip(row, above))
    elif kind == AVERAGE:
        for i in range(len(row)):
            left = row[i - step] if i >= step else 0
            row[i] = (row[i] + ((left + above[i]) >> 1)) & 0xFF
    elif kind == PAETH:
        for i in range(len(row)):
            left, up, corner = (row[i - step], above[i], above[i - step]) if i >= step else (0, above[i], 0)
            guess = left + up - corner
            near_left, near_up, near_corner = abs(guess - left), abs(guess - up), abs(guess - corner)
            nearest = left if near_left <= near_up and near_left <= near_corner else up if near_up <= near_corner \
                else corner
            row[i] = (row[i] + nearest) & 0xFF
    elif kind != NONE:
        sys.exit(f"a PNG row has filter {kind}")


def filtered(kind, row, above, step):
    if kind == SUB:
        return bytes((row[i] - (row[i - step] if i >= step else 0)) & 0xFF for i in range(len(row)))
    if kind == UP:
        return bytes((a - b) & 0xFF for a, b in zip(row, above))
    return bytes(row)


def cheap_to_decode(png):
    """The same picture, with each row filtered by whichever cheap filter leaves the smallest sum (the usual guess at
    what compresses best). Pictures in another layout than 8-bit RGBA, or interlaced, come back as they are."""
    parts = list(chunks(png))
    header = next(data for kind, data in parts if kind == b"IHDR")
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", header)
    if (depth, colour, interlace) != (BIT_DEPTH, RGBA, NOT_INTERLACED):
        return png
    step = BYTES_PER_PIXEL
    stride = width * step
    pixels = zlib.decompress(b"".join(data for kind, data in parts if kind == b"IDAT"))
    above = bytearray(stride)
    rows = []
    for y in range(height):
        start = y * (stride + 1)
        row = bytearray(pixels[start + 1:start + 1 + stride])
        unfilter(pixels[start], row, above, step)
        candidates = [filtered(kind, row, above, step) for kind in CHEAP_FILTERS]
        best = min(range(len(candidates)), key=lambda k: sum(b if b < 128 else 256 - b for b in candidates[k]))
        rows.append(bytes([CHEAP_FILTERS[best]]) + candidates[best])
        above = row
    data = zlib.compress(b"".join(rows), 9)
    out = [png[:8]]
    for kind, part in parts:
        if kind == b"IDAT":
            if data:
                out.append(chunk(b"IDAT", data))
                data = b""
        else:
            out.append(chunk(kind, part))
    return b"".join(out)


def image_set(pictures, folder):
    files = {picture_id: cheap_to_decode((folder / f"{name}.png").read_bytes())
             for name, picture_id in pictures.items()}
    return b"".join(struct.pack("<HI", picture_id, len(file)) + file for picture_id, file in files.items())


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("list", type=Path)
    parser.add_argument("output", type=Path)
    parser.add_argument("--rendered", type=Path, help="the folder of the PNG files; without it the header is written")
    arguments = parser.parse_args()
    pictures = read_list(arguments.list)
    if arguments.rendered:
        arguments.output.write_bytes(image_set(pictures, arguments.rendered))
    else:
        arguments.output.write_text(header(pictures))


if __name__ == "__main__":
    main()
