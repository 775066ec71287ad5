"""Runs the forms compiler and reads its outputs back, without any of the compiler's own layouts."""

import re
import struct
from types import SimpleNamespace

from forms.__main__ import main

GUID = "11223344-5566-7788-99AA-BBCCDDEEFF00"
GUID_BYTES = bytes.fromhex("44332211 6655 8877 99aabbccddeeff00")
END = 0x29


def number(data, offset, size):
    return int.from_bytes(data[offset : offset + size], "little")


def packages(package_list):
    assert number(package_list, 16, 4) == len(package_list)
    result, position = [], 20
    while position < len(package_list):
        result.append(package_list[position : position + number(package_list, position, 3)])
        position += len(result[-1])
    assert result.pop() == b"\4\0\0\xdf"
    return result


def strings(package_list):
    """Texts by language and id."""
    result = {}
    for package in (p for p in packages(package_list) if p[3] == 4):
        position, next_id = number(package, 8, 4), 1
        texts = result[package[46 : position - 1].decode()] = {}
        while package[position]:
            if package[position] == 0x21:
                next_id += number(package, position + 1, 2)
                position += 3
                continue
            assert package[position] == 0x14
            text = re.match(rb"(?s)((?:..)*?)\0\0", package[position + 1 :])
            texts[next_id] = text[1].decode("utf-16-le")
            next_id, position = next_id + 1, position + 1 + text.end()
        assert position == len(package) - 1
    return result


def opcodes(package):
    """The opcodes by offset. Fails unless lengths and scopes add up."""
    result, position, depth = {}, 4, 0
    while position < len(package):
        op = result[position] = package[position : position + (package[position + 1] & 0x7F)]
        depth += (op[1] >> 7) - (op[0] == END)
        position += len(op)
        assert depth > 0 or position == len(package)
    assert depth == 0
    return result


class SetupData:
    def __init__(self, data):
        pages, self._controls, variables, lengths, specials, form_sets = struct.unpack_from("<6I", data, 44)
        self._data = data
        self.pages = [self._page(record) for record in self._records(pages, 0)]
        self.variables = [record[:128] for record in self._records(variables, 0)]
        self.lengths = data[lengths:specials]
        self.specials = self._records(specials, specials)
        self.form_sets = [record[:20] for record in self._records(form_sets, form_sets)]

    def _records(self, start, base):
        offsets = struct.unpack_from(f"<{number(self._data, start, 4)}I", self._data, start + 4)
        return [self._data[base + offset :] for offset in offsets]

    def _page(self, record):
        fields = {"form_set": 8, "form": 10, "title": 14, "index": 16, "parent": 18, "flags": 20}
        page = SimpleNamespace(**{name: number(record, offset, 2) for name, offset in fields.items()})
        page.controls = [self._control(o) for o in struct.unpack_from(f"<{number(record, 28, 4)}I", record, 32)]
        return page

    def _control(self, offset):
        assert offset % 8 == 0
        record = self._data[self._controls + offset :]
        fields = {"variable": 8, "question": 12, "target": 18, "type": 20, "page": 22, "destination": 24, "prompt": 60}
        control = SimpleNamespace(**{name: number(record, offset, 2) for name, offset in fields.items()})
        control.flags, width = number(record, 28, 4), number(record, 58, 2)
        control.opcode, control.condition = struct.unpack_from("<Qq", record, 40)
        control.defaults = record[64 + width : 64 + 2 * width], record[64 : 64 + width]
        control.extras = record[64 + 2 * width :][: record[16] * (width + 2)]
        return control


class Compiled:
    def __init__(self, folder):
        self._folder = folder
        self.package_list = self.read("main.hii")
        self.package = packages(self.package_list)[0]
        self.opcodes = opcodes(self.package)
        self.strings = strings(self.package_list)

    def read(self, name):
        return (self._folder / name).read_bytes()

    def setup_data(self):
        return SetupData(self.read("setup_data.bin"))

    def constant(self, name):
        return int(re.search(rf"\b{name} = (\d+);", self.read("main_ids.h").decode())[1])

    def first_form(self):
        """The opcodes inside the first form, which must be the only one."""
        ops = list(self.opcodes.values())
        return ops[next(i for i, op in enumerate(ops) if op[0] in (0x01, 0x5D)) + 1 : -2]


def run(folder, body, setup_data=False, complete=False):
    """Compiles `body`, which begins on line 3, below a form set and a store S. Returns the exit status."""
    head = f'formset "Title" guid={GUID} class=2 subclass=3\nstore S buffer guid={GUID} id=9 index=0 size=64\n'
    (folder / "main.forms").write_text(head + body, encoding="utf-8")
    paths = [str(folder / "main.forms"), str(folder / "out/main")]
    options = [*["--setup-data"] * setup_data, *["--complete"] * complete]
    return main(["forms", *paths, "--namespace", "test", *options])


def compiled(folder, body, setup_data=False):
    assert run(folder, body, setup_data) == 0
    return Compiled(folder / "out")
