"""The strings of a description, and their translations."""

import re
from pathlib import Path

from .arguments import Arguments
from .expansion import fill
from .ids import IdSpace
from .packages import ENGLISH, LANGUAGE_NAME_ID, LANGUAGES, string_package
from .source import SourceError, parse

_CONVERSION = re.compile(r"%[-+0-9.*]*[lL]?[a-zA-Z%]")
_PLACEHOLDER = re.compile(r"\$\{.*?\}")
_WORD = re.compile(r"[a-z]{2}")


def has_words(text):
    """Numbers, abbreviations and bare formats read the same in every language."""
    return bool(_WORD.search(_CONVERSION.sub("", _PLACEHOLDER.sub("", text))))


def _pieces(token):
    """A text as written, and the template arguments that were put into it."""
    return [token.template, *(value for name, value in token.bindings if f"${{{name}}}" in token.template)]


def require_all(path, missing):
    if missing:
        raise SourceError("\n".join([f"{path}:1: these have no translation:", *missing]))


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
        self._captions = {}

    def add_named(self, name, token):
        """A message's text is shown as it stands until code rewrites it, so every language must have it too."""
        token.text()
        self._captions.update(dict.fromkeys(filter(has_words, _pieces(token))))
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

    def caption_id(self, token):
        """As id_of, for a title, a prompt or an option: the texts that every language must have."""
        if token is not None and token.kind == "text":
            self._captions.update(dict.fromkeys(filter(has_words, _pieces(token))))
        return self.id_of(token)

    def check_complete(self, description):
        for language in (language for language in LANGUAGES if language != ENGLISH):
            path = self._path(description, language)
            table = self._read_translations(path)
            require_all(path, [f'"{text}"' for text in self._captions if text not in table])

    def packages(self, description):
        """One package for each language; `main.forms` is translated by `main.fr-FR.txt` and so on."""
        for language in LANGUAGES:
            table = self._read_translations(self._path(description, language))
            yield string_package(language, {int(id_): self._translate(token, table) for id_, token in self._all})

    @staticmethod
    def _path(description, language):
        return Path(description).with_suffix(f".{language}.txt")

    @staticmethod
    def _translate(token, table):
        if not any(piece in table for piece in _pieces(token)):
            return token.value
        arguments = {name: table[value].value if value in table else value for name, value in token.bindings}
        translation = table.get(token.template)
        return fill(translation or token, translation.value if translation else token.template, arguments)

    def _read_translations(self, path):
        known = {piece for _, token in self._all for piece in _pieces(token)}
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
