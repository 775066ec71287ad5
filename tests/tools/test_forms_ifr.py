"""The opcodes and strings that the forms compiler writes, against encodings worked out by hand."""

import re

import pytest
from compiled_forms import GUID, GUID_BYTES, compiled

G = GUID_BYTES.hex()
TEXTS = '"P"@0x50 help="H"@0x51'
STORED = "5000 5100 0700 0900 0000"  # Prompt, help, question 7, store 9, offset 0.
UNSTORED = "5000 5100 0700 0000 ffff 00"


def encoded(tmp_path, rows, before=""):
    return b"".join(compiled(tmp_path, f'{before}\nform F "F" id=0x20 {{\n{rows}\n}}').first_form())


@pytest.mark.parametrize(
    "row, expected",
    [
        ("numeric Q % store=S type=u16 format=signed min=-2 max=9 step=3 reset", f"0714 {STORED} 10 01 feff 0900 0300"),
        (
            "numeric Q % store=S format=hex default=5 manufacturing=6 refresh=2 locked { default_for 0x20 7 }",
            f"0791 {STORED} 00 20 00ff01 5b06 0000 00 05 5b06 0100 00 06 5b06 2000 00 07 0b02 1d03 02 2902",
        ),
        (
            'one_of Q % store=S type=u16 default=1 manufacturing=2 refresh=1 { option 1 "A"@0x52; '
            'suppress_if true { option 2 "A"@0x52 } }',
            f"0594 {STORED} 00 11 0100 0200 0000 0908 5200 11 01 0100 0a82 4602 0908 5200 21 01 0200 2902 1d0301 2902",
        ),
        ("checkbox Q % store=S default=1 callback read_only", f"060e {STORED} 05 03"),
        ("checkbox Q % store=S default=0", f"068e {STORED} 00 00 5b06 0000 04 00 5b06 0100 04 00 2902"),
        ("string Q % store=S min=1 max=8 multi_line", f"1c10 {STORED} 00 01 08 01"),
        ("password Q % store=S min=3 max=20", f"0811 {STORED} 00 0300 1400"),
        (
            'ordered_list Q % store=S count=2 unique manufacturing=[4] { option 4 "A"@0x52 }',
            f"238f {STORED} 00 02 01 0907 5200 00 00 04 5b07 0100 0b 0400 2902",
        ),
        ("date Q % store=S manufacturing=[2020, 2, 29]", f"1a8e {STORED} 00 00 5b09 0100 06 e407021d 2902"),
        ("time Q %", f"1b0e {UNSTORED} 10"),
        ("time Q % alarm", f"1b0e {UNSTORED} 20"),
        ('action Q % config="C"@0x52', f"0c0f {UNSTORED} 5200"),
        ("goto F %", f"0f0f {UNSTORED} 2000"),
        ("goto F % question=5", f"0f11 {UNSTORED} 2000 0500"),
        (f"goto 3 % formset={GUID}", f"0f21 {UNSTORED} 0300 0000 {G}"),
        (f'goto 3 % formset={GUID} device="D"@0x52', f"0f23 {UNSTORED} 0300 0000 {G} 5200"),
        (f"link Q % store=S manufacturing=[Q, F, {GUID}]", f"0f8d {STORED} 00 5b1b 0100 0c 0700 2000 {G} 0000 2902"),
        (
            'checkbox Q % store=S { default_from 1; no_submit_if "E"@0x52 this; read get(S.Q) }',
            f"068e {STORED} 00 00 5b85 0000 08 5a82 420301 2902 2902 1084 5200 5802 2902 2d02 2b07 0900 0000 00 2902",
        ),
    ],
)
def test_questions(tmp_path, row, expected):
    assert encoded(tmp_path, row.replace("%", f"{TEXTS} id=7")) == bytes.fromhex(expected)


@pytest.mark.parametrize(
    "expression, expected",
    [
        ("A == 0xFFFF", "1206 0100 ffff"),
        ("A != 2", "1286 0100 0200 1702 2902"),
        ("A == B", "1306 0100 0200"),
        ("A in [3, 4]", "140a 0100 0200 0300 0400"),
        ("A == 0x10000", "4084 0100 4406 00000100 2f02 2902"),
        ("true or not false and true", "4682 4702 1702 4602 1502 1602 2902"),
        ("9 - 2 - 3 * 4 < 256", "428309 420302 3b02 420303 420304 3c02 3b02 43040001 3302 2902"),
        ("~(1 | 2) & 3 << 4", "428301 420302 3602 3702 420303 420304 3802 3502 2902"),
        ("true ? 1 : 2", "4682 420302 420301 5002 2902"),
        ('find_any_case("T"@0x50, hex(B), 0)', "4e84 5000 40040200 490302 420300 4c0301 2902"),
        ("map(this, 1: 2, 3: 4 + 5)", "5882 2282 420301 420302 420303 428304 420305 3a02 2902 2902 2902"),
        (f"foreign({GUID}, 6)", f"428306 5114 0000 {G} 2902"),
        ("set(T.Pair[1], rule(R))", "3f8301 2c07 0300 0600 01 2902"),
    ],
)
def test_expressions(tmp_path, expression, expected):
    store = f"store T efi guid={GUID} id=3 {{ u16[2] Pair at=4 }}"
    rows = f'gray_out_if {expression} {{ separator }}\nrule R true\naction A "A" id=1\naction B "B" id=2'
    assert encoded(tmp_path, rows, store).startswith(bytes.fromhex(f"1982 {expected} 0308"))


def test_form_set_header_and_stores(tmp_path):
    stores = f"""store B buffer guid={GUID} id=5 size=64
                 store E efi guid={GUID} id=2 attributes=3 {{ u32 X }}
                 store N name_value guid={GUID} id=4"""
    result = compiled(tmp_path, f'{stores}\nform F "F"@0x50 id=1 modal map {{ checkbox Fan "Fan" store=N }}')
    ops = list(result.opcodes.values())
    assert ops[0][:18] == b"\x0e\xa7" + GUID_BYTES and ops[0][22:27] == bytes.fromhex("01 71990393")
    assert [op[18:] for op in ops if op[0] == 0x5F] == [b"\3\2\0", b"\4\3\0"]
    assert bytes.fromhex(f"261c 0200 {G} 03000000 0400 4500 2514 0400 {G} 5d96 0100 5000 ecf4d23b") in result.package
    assert bytes.fromhex(f"2418 {G} 0500 4000 4200") in result.package
    modal, checkbox = result.first_form()
    assert modal == b"\x61\2" and result.strings["en-US"][checkbox[10]] == "Fan"


def test_automatic_ids_and_offsets_avoid_pinned_ones_further_down(tmp_path):
    result = compiled(
        tmp_path,
        """form F "F" {
             numeric Wide "W" store=S type=u32
             checkbox Small "S" store=S
             checkbox Pinned "P"@2 store=S at=2 id=0x100
           }
           form G "G" id=1""",
    )
    names = "kWideOffset kSmallOffset kPinnedOffset kWide kF".split()
    assert [result.constant(name) for name in names] == [3, 0, 2, 0x101, 2]
    assert result.strings["en-US"][2] == "P"


def test_includes_loops_templates_and_translations(tmp_path):
    (tmp_path / "pages").mkdir()
    (tmp_path / "pages/b.forms").write_text('extend F { text "Fan"; checkbox Fan "Cooler" store=N }')
    (tmp_path / "pages/a.forms").write_text("extend F { for i in 0..199 { use Row ${i+1} } }")
    (tmp_path / "main.fr-FR.txt").write_text('"Row ${n}" "Rangée ${n}"\n"Fan" "Ventilateur"', encoding="utf-8")
    body = 'template Row n { text "Row ${n}"@${n+1000} }\ninclude "pages/*.forms"\nform F "F"'
    result = compiled(tmp_path, f"store N name_value guid={GUID}\n{body}")

    def texts(language, offset=2):
        return [result.strings[language].get(int.from_bytes(op[offset:][:2], "little")) for op in result.first_form()]

    assert texts("ko-KR") == [f"Row {n}" for n in range(1, 201)] + ["Fan", "Cooler"]
    assert texts("fr-FR")[-3:] == ["Rangée 200", "Ventilateur", "Cooler"]
    assert result.strings["en-US"][1200] == "Row 200"
    assert texts("fr-FR", offset=10)[-1] == "Fan", "the name of a stored value must be the same in every language"
    assert list(result.strings) == "en-US fr-FR zh-cht chs ja-JP de-DE es-ES ru-RU ko-KR".split()
    assert result.strings["fr-FR"][1] == "Français"
    assert len(re.findall(r"pages/[ab]\.forms", result.read("main.d").decode())) == 2
