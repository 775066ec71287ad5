"""The setup data must agree, byte for byte, with the package that it points into."""

import struct

import pytest
from compiled_forms import GUID, GUID_BYTES, compiled, number

OTHER_GUID = "00000000-0000-0000-0000-000000000001"
DESCRIPTION = f"""
store Counts efi index=3 guid={OTHER_GUID} attributes=2 never_written {{
  u16 Count default=1
  special paths="a|b" ask_driver
}}
store Tuned efi guid={OTHER_GUID} {{ u8[3] Curve default=[1, 2] manufacturing=9 }}
store Named name_value guid={GUID}
form Root "Root" id=100 {{
  submenu Tab "Tab" id=101 {{
    submenu Deep "Deep" id=102 modal locked user=hidden {{ goto Tab "Back" question=Level }}
    numeric Level "Level" store=S type=u16 at=2 id=1 default=0x102 manufacturing=3 reset refresh=60 {{
      no_submit_if "Too low" this < 2
    }}
    suppress_if Level == 1 {{
      gray_out_if true {{ checkbox Inner "Inner" store=Named id=2 callback }}
      time Clock "Clock" id=3
    }}
    string Name "Name" store=S at=4 max=2 default="A" id=4
    checkbox Computed "Computed" store=Named id=5 {{ default_from Level > 1 }}
    checkbox Overridden "Overridden" field=Tuned.Curve[1] id=6 default=0
    rule Always true
  }}
}}
disable_if false {{ form Orphan "Orphan" id=103 hidden {{ separator }} }}
"""


@pytest.fixture(scope="module")
def result(tmp_path_factory):
    return compiled(tmp_path_factory.mktemp("forms"), DESCRIPTION, setup_data=True)


@pytest.fixture(scope="module")
def pages(result):
    return {page.form: page for page in result.setup_data().pages}


def test_pages_form_a_tree_below_the_root_page(pages):
    form_at = {page.index: form for form, page in pages.items()}
    assert list(form_at) == list(range(5))
    tree = {form: (form_at[page.parent], page.flags) for form, page in pages.items()}
    assert tree == {0: (0, 0), 100: (0, 0), 101: (100, 0), 102: (101, 0x10), 103: (100, 0x01)}
    assert [(c.opcode, form_at[c.destination]) for c in pages[0].controls] == [(27, 100)]
    back = pages[102].controls[0]
    assert (form_at[back.destination], back.target, back.flags) == (101, 1, 0x11)


def test_controls_point_at_their_opcodes_and_outermost_conditions(result, pages):
    def target(control):
        opcode = result.opcodes[control.opcode] if control.opcode else None
        condition = result.opcodes[control.opcode + control.condition][0] if control.condition else None
        if opcode and len(opcode) > 3:
            assert (number(opcode, 2, 2), number(opcode, 6, 2)) == (control.prompt, control.question)
        return control.type, opcode and opcode[0], condition, control.flags

    assert [target(control) for control in pages[101].controls] == [
        (1, 0x0F, None, 0x07),
        (11, 0x07, None, 0xFF09),
        (22, None, 0x10, 0x01),
        (10, 0x06, 0x0A, 0x21),
        (5, 0x1B, 0x0A, 0x0501),
        (19, 0x1C, None, 0x01),
        (10, 0x06, None, 0x41),
        (10, 0x06, None, 0x01),
        (29, 0x18, 0x46, 0x01),
    ]
    separator = pages[103].controls[0]
    assert result.opcodes[separator.opcode + separator.condition][0] == 0x1E


def test_control_defaults(pages):
    controls = {control.question: control for control in pages[101].controls if control.type != 29}
    assert controls[1].defaults == (b"\2\1", b"\3\0")
    assert controls[1].extras == bytes.fromhex("0000 0201 0100 0300")
    assert controls[4].defaults == (b"A\0\0\0",) * 2
    assert controls[2].defaults == controls[5].defaults == (b"", b"")


def test_variables_form_sets_and_specials(result, pages):
    data = result.setup_data()

    def variable(index):
        record = data.variables[index]
        return record[16:96].decode("utf-16-le").rstrip("\0"), number(record, 104, 4), number(record, 120, 2)

    assert [variable(index) for index in (0, 1, 3)] == [("S", 0, 64), ("", 0x06, 0), ("Counts", 0x1002, 2)]
    assert data.variables[0][:16] == GUID_BYTES and data.variables[0][96:104] == struct.pack("<II", 7, 9)
    named = [variable(control.variable) for control in pages[101].controls if control.question in (2, 5)]
    assert named == [("Inner", 0x2000, 1), ("Computed", 0x2000, 1)]
    assert data.form_sets[pages[101].form_set] == GUID_BYTES + b"\2\0\3\0" and pages[101].form_set == 1
    assert data.lengths == struct.pack("<II", len(result.package), 0)
    assert data.specials[0].startswith(bytes(15) + b"\1\x0c\0\0\0" + bytes(16) + "a|b\0".encode("utf-16-le"))


@pytest.mark.parametrize("file, level, curve", [("std", b"\2\1", b"\1\2\0"), ("mfg", b"\3\0", b"\x09\0\0")])
def test_default_images_hold_the_lasting_variables(result, file, level, curve):
    def record(guid_index, name, value):
        body = guid_index + name + b"\0" + value
        return b"NVAR" + struct.pack("<H", 10 + len(body)) + b"\xff\xff\xff\x82" + body

    records = record(b"\0", b"S", (b"\0\0" + level + b"A").ljust(64, b"\0")) + record(b"\1", b"Tuned", curve)
    assert result.read(f"{file}_defaults.bin") == records + b"\xff" * 16 + bytes(15) + b"\1" + GUID_BYTES
