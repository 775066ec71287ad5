#!/usr/bin/python3
"""Fails when a source file includes a layer that is not below its own, or a library outside that library's adapter."""

import argparse
import pathlib
import re
import sys

INCLUDE = re.compile(r'\s*#\s*include\s*["<]([^">]+)')
# Folders whose code the firmware build alone compiles, as it alone has the runtime.
FIRMWARE_ONLY = ("platform/runtime/", "board/qemu/")
LIBRARY_HEADER = re.compile(r"(agg2/|agg_|freetype|ft2build\.h|(libpng\d*/)?png|zlib\.h|zconf\.h|lzma|mbedtls/|psa/|uthash)")


def include_fault(source, header, layers):
    """What is wrong with one include of `source` (a path from the root), or None."""
    if LIBRARY_HEADER.match(header):
        # A header would pass the library on to whatever includes it.
        is_adapter = source.startswith("platform/adapters/") and source.endswith(".cpp")
        return None if is_adapter else "only a source file in platform/adapters/ may include a library"
    if ".." in header.split("/"):
        return "includes are written from the root of the tree"

    layer, target = source.split("/")[0], header.split("/")[0]
    if header.startswith("platform/runtime/") and not source.startswith(FIRMWARE_ONLY):
        return "the runtime exists in the firmware build only"
    if target == layer or (target not in layers and target != "tests"):
        return None
    return None if target in layers[layer] else f"{target}/ is not below {layer}/"


def find_faults(root, layers):
    for layer in layers:
        for path in sorted((root / layer).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            source = path.relative_to(root).as_posix()
            for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), start=1):
                match = INCLUDE.match(line)
                if match and (fault := include_fault(source, match[1], layers)):
                    yield f"{source}:{number}: error: {match[1]}: {fault}"


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("root", type=pathlib.Path)
    parser.add_argument("layers", nargs="+", metavar="LAYER=BELOW,...", help="a layer and those that it may include")
    arguments = parser.parse_args()

    layers = {name: below.split(",") for name, _, below in (entry.partition("=") for entry in arguments.layers)}
    faults = list(find_faults(arguments.root, layers))
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
