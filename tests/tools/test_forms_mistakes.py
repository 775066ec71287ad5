"""A mistake in a description gives one line that says where it is, and no output."""

import pytest
from compiled_forms import GUID, run

IN_A_FORM = [
    ('text "open', "no closing quote"),
    ('text "\U0001F600"', "UCS-2"),
    ('text "T" colour=3', "no option 'colour'"),
    ('text "T" bold', "unexpected 'bold'"),
    ('slider Q "Q"', "does not belong in a form"),
    ('goto Nowhere "Q"', "no form 'Nowhere'"),
    ('checkbox First "Q" store=S', "already defined at"),
    ('checkbox Q "Q" store=S id=1', "question id 1 is already taken"),
    ('text "T"@50', "string id 50 is already taken"),
    ('checkbox Q "Q"', "needs store= or field="),
    ('checkbox Q "Q" store=T', "no store 'T'"),
    ('checkbox Q "Q" store=S at=1', "overlaps"),
    ('string Q "Q" store=S max=32', "does not fit"),
    ('checkbox Q "Q" field=S.First', "wrong type"),
    ('numeric Q "Q" store=S max=9 default=10', "outside 0..9"),
    ('numeric Q "Q" store=S format=signed max=128', "outside -128..127"),
    ('one_of Q "Q" store=S default=2 { option 1 "A" }', "no option has the value 2"),
    ('one_of Q "Q" store=S', "needs an option"),
    ('string Q "Q" store=S max=2 default="abc"', "longer than its field"),
    ("suppress_if Missing == 1 { separator }", "no question 'Missing'"),
    ("suppress_if First == { separator }", "incomplete"),
    ("suppress_if (First { separator }", "'(' is never closed"),
    ("suppress_if mid(1) { separator }", "takes 3 operands"),
    (f"suppress_if First in {list(range(61))} {{ separator }}", "an opcode holds 127"),
    ('submenu Loop "L" parent=Loop', "do not lead to the first form"),
    ('text "${unknown}"', "'unknown' is not defined"),
    ('include "main.forms"', "includes itself"),
    ('include "missing.forms"', "there is no file"),
]


@pytest.mark.parametrize("row, message", IN_A_FORM, ids=[message for _, message in IN_A_FORM])
def test_mistake_in_a_form(tmp_path, capsys, row, message):
    body = f'form F "F" {{\nnumeric First \\\n "First"@50 store=S type=u16 at=0 id=1  # A comment.\n{row}\n}}'
    assert run(tmp_path, body, setup_data=True) == 1
    report = capsys.readouterr().err
    assert report.startswith(f"{tmp_path}/main.forms:6: ") and message in report and report.count("\n") == 1
    assert not (tmp_path / "out").exists()


@pytest.mark.parametrize(
    "file, line, message",
    [
        ("page.forms", f"store T efi guid={GUID} index=0", "variable id 0 is already taken"),
        ("page.forms", 'form G "G" {', "'{' is never closed"),
        ("main.de-DE.txt", '"Gone" "Weg"', "no such text"),
        ("main.de-DE.txt", '"Option %d" "Option %s"', "conversions differ"),
    ],
)
def test_mistake_in_another_file(tmp_path, capsys, file, line, message):
    (tmp_path / file).write_text(f"\n{line}\n")
    assert run(tmp_path, 'form F "Option %d"\ninclude "page*.forms"') == 1
    report = capsys.readouterr().err
    assert report.startswith(f"{tmp_path / file}:2: ") and message in report


def test_complete_wants_each_caption_and_message_in_every_language(tmp_path, capsys):
    body = 'form F "Fans" { text "Cooler" help="Not a caption." }\nmessage Note "Reading %d"\nmessage Blank "N/A"'
    all_texts = '"Title" "t"\n"Fans" "x"\n"Cooler" "y"\n"Reading %d" "z %d"\n'
    for language in "fr-FR zh-cht chs ja-JP de-DE es-ES ru-RU ko-KR".split():
        (tmp_path / f"main.{language}.txt").write_text(all_texts)
    assert run(tmp_path, body, complete=True) == 0
    (tmp_path / "main.ko-KR.txt").write_text('"Title" "t"\n"Fans" "x"\n"Cooler" "y"\n')
    assert run(tmp_path, body, complete=True) == 1
    assert capsys.readouterr().err == f'{tmp_path}/main.ko-KR.txt:1: these have no translation:\n"Reading %d"\n'
