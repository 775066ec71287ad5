"""The driver's own strings: one table for each language, of which the English one gives names and ids."""

from pathlib import Path

from .arguments import Arguments
from .ids import IdSpace
from .packages import ENGLISH, LANGUAGE_NAME_ID, LANGUAGES, package_list, string_package
from .source import parse
from .texts import check_conversions, has_words, require_all

# The ids below are left for strings that other firmware code knows by number.
FIRST_AUTOMATIC_ID = 1024


class StringTables:
    def __init__(self, folder):
        self._folder = Path(folder)
        self.ids = IdSpace("string", first=FIRST_AUTOMATIC_ID)
        self._english = {}
        for line in parse(self._folder / f"{ENGLISH}.txt"):
            with Arguments(line) as arguments:
                text = arguments.next_text()
                pin = None if text else arguments.next("a text")
                text = text or arguments.next("a text")
            self.ids.add(line.keyword, line.keyword.name(), pin)
            self._english[line.keyword.value] = text.text()
        self.ids.assign()

    def package_list(self, guid):
        return package_list(guid, map(self._package, LANGUAGES))

    def check_complete(self):
        wanted = [name for name, text in self._english.items()
                  if has_words(text) and int(self.ids.named[name]) != LANGUAGE_NAME_ID]
        for language in (language for language in LANGUAGES if language != ENGLISH):
            table = self._read_translations(language)
            require_all(self._folder / f"{language}.txt", [name for name in wanted if name not in table])

    def _package(self, language):
        texts = {**self._english, **self._read_translations(language)}
        return string_package(language, {int(self.ids.named[name]): text for name, text in texts.items()})

    def _read_translations(self, language):
        path = self._folder / f"{language}.txt"
        table = {}
        for line in parse(path) if language != ENGLISH and path.exists() else []:
            self.ids.find(line.keyword)
            name = line.keyword.value
            if name in table:
                raise line.error(f"'{name}' is already translated")
            with Arguments(line) as arguments:
                translation = arguments.next("a text")
            check_conversions(self._english[name], translation)
            table[name] = translation.value
        return table
