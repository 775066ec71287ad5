import pytest
from compiled_forms import GUID, GUID_BYTES, strings
from forms.__main__ import main

ENGLISH = 'kLanguageName 1 "English"\nkLate "Two\\r\\nlines \\"%s\\""\nkFar 700 "Far"\nkNear 3 "Near"\n'


def run(folder, *options, **tables):
    for language, content in tables.items():
        (folder / f"{language.replace('_', '-')}.txt").write_text(content, encoding="utf-8")
    outputs = [str(folder / "out.hii"), "--header", str(folder / "ids.h")]
    return main(["strings", str(folder), *outputs, "--namespace", "a::b", "--guid", GUID, *options])


def test_ids_are_pinned_or_above_all_pins_and_languages_fall_back_to_english(tmp_path):
    assert run(tmp_path, en_US=ENGLISH, ru_RU='kFar "Далеко"') == 0
    package_list = (tmp_path / "out.hii").read_bytes()
    texts = strings(package_list)
    assert package_list[:16] == GUID_BYTES and len(texts) == 9
    assert texts["en-US"] == {1: "English", 3: "Near", 700: "Far", 1024: 'Two\r\nlines "%s"'}
    assert texts["ru-RU"] == {**texts["en-US"], 1: "Русский", 700: "Далеко"}
    assert "inline constexpr uint16_t kLate = 1024;" in (tmp_path / "ids.h").read_text()


@pytest.mark.parametrize(
    "tables, report",
    [
        ({"en_US": ENGLISH + 'kFar "Again"'}, "en-US.txt:5: string 'kFar' is already defined"),
        ({"en_US": ENGLISH + 'kOther 3 "Again"'}, "en-US.txt:5: string id 3 is already taken"),
        ({"en_US": ENGLISH + "kOther 9"}, "en-US.txt:5: 'kOther' needs a text"),
        ({"en_US": ENGLISH, "chs": 'kGone "x"'}, "chs.txt:1: there is no string 'kGone'"),
        ({"en_US": ENGLISH, "chs": 'kFar "x"\nkFar "y"'}, "chs.txt:2: 'kFar' is already translated"),
        ({"en_US": ENGLISH, "chs": 'kLate "%d"'}, "chs.txt:1: the translation's % conversions differ"),
    ],
)
def test_mistakes(tmp_path, capsys, tables, report):
    assert run(tmp_path, **tables) == 1
    assert report in capsys.readouterr().err


def test_complete_wants_every_string_with_words_in_every_language(tmp_path, capsys):
    languages = "fr_FR zh_cht chs ja_JP de_DE es_ES ru_RU".split()
    others = {language: 'kLate "a %s"\nkFar "b"\nkNear "c"' for language in languages}
    assert run(tmp_path, "--complete", en_US=ENGLISH, ko_KR='kLate "%s"\nkFar "b"\nkNear "c"', **others) == 0
    assert run(tmp_path, "--complete", ko_KR='kFar "b"') == 1
    assert capsys.readouterr().err == f"{tmp_path}/ko-KR.txt:1: these have no translation:\nkLate\nkNear\n"
