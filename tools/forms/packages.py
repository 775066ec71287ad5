"""HII packages and package lists."""

import struct

# Each language with its own name, which is string 1 of its package.
LANGUAGES = {
    "en-US": "English",
    "fr-FR": "Français",
    "zh-cht": "繁體中文",
    "chs": "简体中文",
    "ja-JP": "日本語",
    "de-DE": "Deutsch",
    "es-ES": "Español",
    "ru-RU": "Русский",
    "ko-KR": "한국어",
}
ENGLISH = "en-US"
LANGUAGE_NAME_ID = 1

HEADER_SIZE = 4
FORMS, _STRINGS, _END = 0x02, 0x04, 0xDF
_BLOCK_END, _BLOCK_UCS2, _BLOCK_SKIP2 = 0x00, 0x14, 0x21


def ucs2(text):
    return (text + "\0").encode("utf-16-le")


def package(kind, body):
    return (HEADER_SIZE + len(body)).to_bytes(3, "little") + bytes([kind]) + body


def string_package(language, texts):
    """`texts` maps string ids to texts; the ids between them are skipped."""
    layout = struct.Struct(f"<II32xH{len(language) + 1}s")
    header_size = HEADER_SIZE + layout.size
    body = bytearray(layout.pack(header_size, header_size, LANGUAGE_NAME_ID, language.encode()))
    expected = 1
    for number, text in sorted({**texts, LANGUAGE_NAME_ID: LANGUAGES[language]}.items()):
        if number > expected:
            body += struct.pack("<BH", _BLOCK_SKIP2, number - expected)
        body += bytes([_BLOCK_UCS2]) + ucs2(text)
        expected = number + 1
    return package(_STRINGS, bytes(body) + bytes([_BLOCK_END]))


def package_list(guid, packages):
    body = b"".join(packages) + package(_END, b"")
    layout = struct.Struct("<16sI")
    return layout.pack(guid, layout.size + len(body)) + body
