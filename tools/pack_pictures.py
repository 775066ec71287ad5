"""Makes the GUI's image set, or the header of its ids, from the list of pictures.

The set is one record after another, each a 16-bit id, a 32-bit size and a PNG file of that size.
"""

import argparse
import re
import struct
import sys
from pathlib import Path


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


def image_set(pictures, folder):
    files = {picture_id: (folder / f"{name}.png").read_bytes() for name, picture_id in pictures.items()}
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
