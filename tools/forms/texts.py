"""The strings of a description, and their translations."""

import re
from pathlib import Path

from .arguments import Arguments
from .expansion import fill
from .ids import IdSpace
from .packages import LANGUAGE_NAME_ID, LANGUAGES, string_package
from .source import parse

_CONVERSION = re.compile(r"%[-+0-9.*]*[lL]?[a-zA-Z%]")


def check_conversions(english, translation):
    """Texts serve as formats, so a translation must consume the same arguments in the same order."""
    if _CONVERSION.findall(english) != _CONVERSION.findall(translation.text()):
        raise translation.error("the translation's % conversions differ from those of the English text")


class Texts:
    """Gives texts their string ids. Equal texts share one, unless they are pinned or named."""

    def __init__(self):
        self.ids = IdSpace("string", first=LANGUAGE_NAME_ID + 1, lowest=LANGUAGE_NAME_ID + 1)
        self._all = []
        self._shared = {}

    def add_named(self, name, token):
        token.text()
        self._all.append((self.ids.add(name, name.name(), token.pin), token))

    def id_of(self, token):
        """The id of a quoted text or of a message's name; 0 for None."""
        if token is None:
            return 0
        if token.kind != "text":
            return self.ids.reference(token)
        # Only written texts have a template, which keeps a value's name apart from a prompt that gets translated.
        key = token.value, token.template, token.pin and token.pin.number()
        if key not in self._shared:
            self._shared[key] = self.ids.add(token, pin=token.pin)
            self._all.append((self._shared[key], token))
        return self._shared[key]

    def packages(self, description):
        """One package for each language; `main.forms` is translated by `main.fr-FR.txt` and so on."""
        for language in LANGUAGES:
            table = self._read_translations(Path(description).with_suffix(f".{language}.txt"))
            yield string_package(language, {int(id_): self._translate(token, table) for id_, token in self._all})

    @staticmethod
    def _translate(token, table):
        translation = table.get(token.template)
        return fill(translation, translation.value, dict(token.bindings)) if translation else token.value

    def _read_translations(self, path):
        known = {token.template for _, token in self._all}
        table = {}
        for line in parse(path) if path.exists() else []:
            english = line.keyword.text()
            if english not in known:
                raise line.error("the description has no such text")
            if english in table:
                raise line.error(f"this text is already translated at {table[english].where}")
            with Arguments(line) as arguments:
                table[english] = arguments.next("a translation")
            check_conversions(english, table[english])
        return table
