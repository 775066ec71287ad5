"""Carries out include, define, for, template and use, so that later stages see plain statements only."""

import re
from dataclasses import replace
from pathlib import Path

from .arguments import Arguments
from .source import Statement, parse

PLACEHOLDER = re.compile(r"\$\{(\w+)([+-]\d+)?\}")


def fill(token, text, bindings):
    """Replaces each ${name} and ${name+n} in a text. Mistakes are reported at the token."""

    def value(match):
        name, addend = match.groups()
        if name not in bindings:
            raise token.error(f"'{name}' is not defined")
        if not addend:
            return bindings[name]
        return str(replace(token, kind="word", value=bindings[name]).number(0, 2**64) + int(addend))

    return PLACEHOLDER.sub(value, text)


def _bind(token, bindings):
    if token.pin:
        token = replace(token, pin=_bind(token.pin, bindings))
    if "${" not in token.value:
        return token
    return replace(token, value=fill(token, token.value, bindings), bindings=tuple(bindings.items()))


class Expansion:
    """The statements of a description and of all that it includes."""

    def __init__(self, path):
        self.files = []
        self._templates = {}
        self._active = []  # The files and templates being expanded, to catch one that contains itself.
        self.statements = self._read(Path(path), {})

    def _read(self, path, bindings):
        self.files.append(path)
        return self._enter(path.resolve(), parse(path), path.parent, bindings)

    def _enter(self, key, statements, folder, bindings):
        self._active.append(key)
        result = self._expand(statements, folder, bindings)
        self._active.pop()
        return result

    def _expand(self, statements, folder, bindings):
        directives = {
            "include": self._include,
            "define": self._define,
            "for": self._repeat,
            "template": self._remember,
            "use": self._use,
        }
        result = []
        for written in statements:
            tokens = [_bind(token, bindings) for token in written.tokens]
            statement = Statement(_bind(written.keyword, bindings), tokens, written.children)
            if statement.keyword.value in directives:
                result += directives[statement.keyword.value](statement, folder, bindings)
            else:
                statement.children = self._expand(written.children, folder, dict(bindings))
                result.append(statement)
        return result

    def _include(self, statement, folder, bindings):
        with Arguments(statement) as arguments:
            pattern = arguments.next("a file name").text()
        paths = sorted(folder.glob(pattern)) if "*" in pattern else [folder / pattern]
        result = []
        for path in paths:
            if not path.is_file():
                raise statement.error(f"there is no file {path}")
            if path.resolve() in self._active:
                raise statement.error(f"{path} includes itself")
            result += self._read(path, bindings)
        return result

    def _define(self, statement, _folder, bindings):
        with Arguments(statement) as arguments:
            name = arguments.next("a name").name()
            if name in bindings:
                raise statement.error(f"'{name}' is already defined")
            bindings[name] = arguments.next("a value").value
        return []

    def _repeat(self, statement, folder, bindings):
        tokens = statement.tokens
        if len(tokens) < 3 or not tokens[1].is_a("in"):
            raise statement.error("expected 'for NAME in FIRST..LAST' or 'for NAME in A B C'")
        if len(tokens) == 5 and tokens[3].is_a(".."):
            values = map(str, range(tokens[2].number(), tokens[4].number() + 1))
        else:
            values = (token.value for token in tokens[2:])
        result = []
        for value in values:
            result += self._expand(statement.children, folder, {**bindings, tokens[0].name(): value})
        return result

    def _remember(self, statement, folder, _bindings):
        with Arguments(statement, block=True) as arguments:
            name = arguments.next("a name").name()
            parameters = [token.name() for token in arguments.rest()]
        if name in self._templates:
            raise statement.error(f"template '{name}' is already defined")
        self._templates[name] = parameters, statement.children, folder
        return []

    def _use(self, statement, _folder, bindings):
        with Arguments(statement) as arguments:
            name = arguments.next("a template's name").name()
            if name not in self._templates or name in self._active:
                raise statement.error(f"template '{name}' is not defined before this use")
            parameters, body, folder = self._templates[name]
            values = {parameter: arguments.next(f"a value for '{parameter}'").value for parameter in parameters}
        return self._enter(name, body, folder, {**bindings, **values})
