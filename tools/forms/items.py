"""What all the rows of a form have in common, and the rows that hold no value."""

from dataclasses import replace

from .arguments import Arguments
from .ifr import Code, Op

# What a user without the administrator's password may do: the access bits of the setup data.
_USER_ACCESS = {"full": 1, "read_only": 2, "hidden": 3}
_SEPARATOR_PROMPT = ":--:"


def read_access(arguments):
    return arguments.choice("user", _USER_ACCESS, 0)


def read_help(statement, arguments):
    """The text of help= or of the `help` lines, which are joined; and the statement's other children."""
    pieces = [token for token in [arguments.get("help")] if token]
    for child in statement.children:
        if child.keyword.is_a("help"):
            with Arguments(child) as line:
                pieces += [line.next("a text"), *line.rest()]
    others = [child for child in statement.children if not child.keyword.is_a("help")]
    if len(pieces) < 2:
        return next(iter(pieces), None), others
    bindings = sum((piece.bindings for piece in pieces), ())
    value, template = " ".join(piece.text() for piece in pieces), " ".join(piece.template for piece in pieces)
    return replace(pieces[0], value=value, template=template, bindings=bindings), others


def vendor_extension(statement):
    with Arguments(statement) as arguments:
        guid = arguments.next("a GUID").guid()
        data = bytes(token.number(0, 0xFF) for token in arguments.rest())
    return Op(Code.GUID, f"16s{len(data)}s", guid, data).checked(statement)


class Item:
    """A row of a form. `opcode` is its IFR, and leads back here for the setup data's sake."""

    code = None

    def __init__(self, statement, names):
        self.statement, self.names = statement, names
        self.id = 0
        with Arguments(statement, block=True) as arguments:
            self.access = read_access(arguments)
            help_text, self._children = read_help(statement, arguments)
            self.prompt = names.texts.caption_id(self._read_prompt(arguments))
            self.help = names.texts.id_of(help_text or self._text(""))
            layout, *fields = self._read_fields(arguments)
        scope = self._read_scope(self._children) or None
        self.opcode = Op(self.code, "HH" + layout, self.prompt, self.help, *fields, children=scope, origin=self)

    def _text(self, value):
        return replace(self.statement.keyword, kind="text", value=value, template=value)

    def _read_prompt(self, arguments):
        return arguments.next("a prompt")

    def _read_fields(self, arguments):
        """The layout and the values of what follows prompt and help in the opcode."""
        raise NotImplementedError

    def _read_scope(self, children):
        if children:
            stray = children[0].keyword
            raise stray.error(f"'{stray.value}' does not belong in '{self.statement.keyword.value}'")
        return []


class Subtitle(Item):
    code = Code.SUBTITLE

    def _read_fields(self, arguments):
        return "B", 0


class Text(Item):
    code = Code.TEXT

    def _read_fields(self, arguments):
        return "H", self.names.texts.id_of(arguments.get("value") or self._text(""))


class Separator(Text):
    def _read_prompt(self, arguments):
        return self._text(_SEPARATOR_PROMPT)


class ResetButton(Item):
    code = Code.RESET_BUTTON

    def _read_fields(self, arguments):
        self.id = arguments.number("default_store", 0)
        return "H", self.id
