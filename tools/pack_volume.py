"""Packs a firmware volume from a manifest, and writes a header with the GUIDs of its files.

A manifest has one line for each file, and an indented line for each of its sections:

    driver NAME GUID        a driver; also: application, data
      pe32 PATH
      freeform GUID PATH
      raw PATH
    data NAME GUID PATH     short for a file with one raw section

$WORD in a path is replaced by what --define gives for it. # starts a comment.
"""

import argparse
import dataclasses
import string
import sys
import uuid
from pathlib import Path

import firmware_volume as fv

FILE_TYPES = {"driver": fv.FileType.DRIVER, "application": fv.FileType.APPLICATION, "data": fv.FileType.FREEFORM}
PLAIN_SECTIONS = {"pe32": fv.SectionType.PE32, "raw": fv.SectionType.RAW}


class ManifestError(Exception):
    pass


@dataclasses.dataclass
class Section:
    kind: fv.SectionType
    path: Path
    subtype: uuid.UUID | None = None

    def pack(self):
        data = self.path.read_bytes()
        return fv.freeform_section(self.subtype, data) if self.subtype else fv.section(self.kind, data)


@dataclasses.dataclass
class File:
    kind: fv.FileType
    name: str
    guid: uuid.UUID
    sections: list[Section]

    def pack(self):
        sections = [section.pack() for section in self.sections]
        if self.kind == fv.FileType.DRIVER:
            # The board starts its drivers itself, in order; this keeps the platform's dispatcher away from them.
            schedule_on_request, true, end = 0x09, 0x06, 0x08
            sections.insert(0, fv.section(fv.SectionType.DXE_DEPEX, bytes([schedule_on_request, true, end])))
        return fv.file(self.guid, self.kind, [*sections, fv.name_section(self.name)])


def _parse_line(line, files, resolve):
    match line[:1].isspace(), line.split("#")[0].split():
        case _, []:
            pass
        case False, [kind, name, guid, *paths] if kind in FILE_TYPES and len(paths) <= 1:
            if any(name == other.name or uuid.UUID(guid) == other.guid for other in files):
                raise ValueError("another file has this name or GUID")
            sections = [Section(fv.SectionType.RAW, resolve(path)) for path in paths]
            files.append(File(FILE_TYPES[kind], name, uuid.UUID(guid), sections))
        case True, [kind, path] if files and kind in PLAIN_SECTIONS:
            files[-1].sections.append(Section(PLAIN_SECTIONS[kind], resolve(path)))
        case True, ["freeform", guid, path] if files:
            files[-1].sections.append(Section(fv.SectionType.FREEFORM_SUBTYPE_GUID, resolve(path), uuid.UUID(guid)))
        case _:
            raise ValueError("this is neither a file nor a section of one")


def parse_manifest(manifest, definitions):
    """The files that a manifest lists. Relative paths start at the manifest's folder."""
    files = []
    for number, line in enumerate(manifest.read_text().splitlines(), 1):
        try:
            _parse_line(line, files, lambda path: manifest.parent / string.Template(path).substitute(definitions))
        except KeyError as error:
            raise ManifestError(f"{manifest}:{number}: ${error.args[0]} is not defined") from None
        except ValueError as error:
            raise ManifestError(f"{manifest}:{number}: {error}") from None
    return files


def pack(files):
    return fv.volume(file.pack() for file in files)


def header_of(files):
    def initializer(guid):
        tail = ", ".join(f"{byte:#04x}" for byte in guid.bytes[8:])
        return f"{{{guid.time_low:#010x}, {guid.time_mid:#06x}, {guid.time_hi_version:#06x}, {{{tail}}}}}"

    constants = "".join(f"inline constexpr EFI_GUID k{file.name}File = {initializer(file.guid)};\n" for file in files)
    return ('// Generated from the volume\'s manifest.\n#pragma once\n\n#include "platform/uefi/base.h"\n\n'
            f"namespace vantrel::board {{\n\n{constants}\n}}  // namespace vantrel::board\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("manifest", type=Path)
    parser.add_argument("--define", action="append", default=[], metavar="WORD=TEXT")
    parser.add_argument("--output", type=Path, help="the volume to write")
    parser.add_argument("--header", type=Path, help="the header to write")
    parser.add_argument("--list-inputs", action="store_true", help="print the paths that packing reads")
    parser.add_argument("--without", type=uuid.UUID, metavar="GUID", help="leave out the freeform sections of this GUID")
    arguments = parser.parse_args()

    try:
        files = parse_manifest(arguments.manifest, dict(item.split("=", 1) for item in arguments.define))
        if arguments.without:
            for file in files:
                file.sections = [section for section in file.sections if section.subtype != arguments.without]
        if arguments.list_inputs:
            print(";".join(str(section.path) for file in files for section in file.sections), end="")
        if arguments.header:
            arguments.header.write_text(header_of(files))
        if arguments.output:
            arguments.output.write_bytes(pack(files))
    except (ManifestError, OSError, ValueError) as error:
        sys.exit(str(error))


if __name__ == "__main__":
    main()
