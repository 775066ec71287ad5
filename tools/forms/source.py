"""Reads a description into a tree of statements that remember where they came from."""

import re
import uuid
from dataclasses import dataclass, field
from pathlib import Path

_WORD_PART = r"(?:\w|\$\{[^}\n]*\})+"
_TOKEN = re.compile(
    rf"""(?P<blank>[ \t\r]+|\#[^\n]*|\\[ \t\r]*\n)
       | (?P<newline>\n)
       | "(?P<text>(?:[^"\\\n]|\\.)*)"(?:@(?P<pin>{_WORD_PART}))?
       | (?P<word>\w{{8}}(?:-\w{{4}}){{3}}-\w{{12}}|{_WORD_PART}(?:\.{_WORD_PART})*(?:\[[^]\s]*\])?)
       | (?P<mark>\.\.|==|!=|<=|>=|<<|>>|[-+*/%&|~<>=?:,;(){{}}\[\]])""",
    re.VERBOSE | re.ASCII,
)
_ESCAPES = {"n": "\n", "r": "\r", "t": "\t", '"': '"', "\\": "\\"}


class SourceError(Exception):
    """A mistake in the input. Its message begins with the file and the line."""


@dataclass(frozen=True)
class Token:
    """A word (name, number or GUID), a quoted text, a mark or a line's end."""

    kind: str
    value: str
    where: str
    pin: "Token | None" = None  # The string id that follows a text's "@".
    template: str = ""  # A text as written, which is what translations refer to.
    bindings: tuple = ()  # What the template's ${...} stood for.

    def error(self, message):
        return SourceError(f"{self.where}: {message}")

    def is_a(self, *spellings):
        return self.kind != "text" and self.value in spellings

    def is_number(self):
        return self.kind == "word" and self.value.lstrip("-")[:1].isdigit()

    def number(self, low=0, high=0xFFFF):
        try:
            value = int(self.value if self.kind == "word" else "", 0)
        except ValueError:
            raise self.error(f"expected a number, not '{self.value}'") from None
        if not low <= value <= high:
            raise self.error(f"{self.value} is outside {low}..{high}")
        return value

    def name(self):
        if self.kind != "word" or not self.value.isidentifier():
            raise self.error(f"expected a name, not '{self.value}'")
        return self.value

    def text(self):
        if self.kind != "text":
            raise self.error(f"expected a text in quotes, not '{self.value}'")
        return self.value

    def guid(self):
        try:
            return uuid.UUID(self.value).bytes_le
        except ValueError:
            raise self.error(f"expected a GUID, not '{self.value}'") from None

    def choice(self, table):
        if self.value not in table:
            raise self.error(f"expected one of {', '.join(table)}, not '{self.value}'")
        return table[self.value]


@dataclass
class Statement:
    """A keyword, the rest of its line, and the statements between its braces."""

    keyword: Token
    tokens: list = field(default_factory=list)
    children: list = field(default_factory=list)

    def error(self, message):
        return self.keyword.error(message)


def _unescape(text, where):
    def replace(match):
        escape = match[1]
        if len(escape) > 1:
            return chr(int(escape[1:], 16))
        if escape not in _ESCAPES:
            raise SourceError(f"{where}: unknown escape \\{escape}")
        return _ESCAPES[escape]

    text = re.sub(r"\\(u[0-9A-Fa-f]{4}|.)", replace, text)
    if any(not 0 < ord(c) <= 0xFFFF or 0xD800 <= ord(c) <= 0xDFFF for c in text):
        raise SourceError(f"{where}: the text holds a character that UCS-2 strings cannot")
    return text


def _tokenize(path):
    try:
        content = Path(path).read_text(encoding="utf-8") + "\n"
    except UnicodeDecodeError as error:
        line = error.object.count(b"\n", 0, error.start) + 1
        raise SourceError(f"{path}:{line}: not UTF-8") from None
    position, line = 0, 1
    while position < len(content):
        where = f"{path}:{line}"
        match = _TOKEN.match(content, position)
        if not match:
            found = content[position]
            raise SourceError(f"{where}: " + ("the text has no closing quote" if found == '"' else f"stray '{found}'"))
        if match["text"] is not None:
            text = _unescape(match["text"], where)
            yield Token("text", text, where, match["pin"] and Token("word", match["pin"], where), text)
        elif match.lastgroup != "blank":
            yield Token(match.lastgroup, match[0], where)
        position = match.end()
        line += match[0].count("\n")


def parse(path):
    """Returns the top-level statements of a file."""
    top = Statement(None)
    blocks, brackets, current = [top], [], None
    for token in _tokenize(path):
        if token.kind == "newline" or token.is_a(";"):
            if not brackets:
                current = None
        elif token.is_a("{", "}") and brackets:
            break
        elif token.is_a("{"):
            if not current:
                raise token.error("'{' belongs at the end of its statement's line")
            blocks.append(current)
            current = None
        elif token.is_a("}"):
            if blocks.pop() is top:
                raise token.error("'}' closes nothing")
            current = None
        elif current:
            current.tokens.append(token)
            if token.is_a("(", "["):
                brackets.append(token)
            elif token.is_a(")", "]") and brackets:
                brackets.pop()
        else:
            current = Statement(token)
            blocks[-1].children.append(current)
    if brackets:
        raise brackets[-1].error(f"'{brackets[-1].value}' is never closed")
    if blocks[-1] is not top:
        raise blocks[-1].error("'{' is never closed")
    return top.children
