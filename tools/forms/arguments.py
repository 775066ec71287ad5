"""The arguments of a statement: positional values, bare flags and key=value options."""

from dataclasses import replace


def _values(tokens):
    """Joins a minus sign to its number and the tokens between square brackets into a list."""
    result, items = [], None
    tokens = iter(tokens)
    for token in tokens:
        if token.is_a("-"):
            number = next(tokens, token)
            token = replace(number, value="-" + number.value)
        if token.is_a("[") and items is None:
            items = []
        elif items is None:
            result.append([token])
        elif token.is_a("]") and items:
            result.append(items)
            items = None
        elif not token.is_a(","):
            items.append(token)
    if items is not None:
        raise token.error("a list needs at least one value")
    return result


def _single(value):
    if len(value) > 1:
        raise value[0].error("expected one value, not a list")
    return value[0]


class Arguments:
    """Hands out each argument once. Leaving its `with` block reports any that nobody asked for."""

    def __init__(self, statement, block=False):
        self._statement = statement
        self._positional, self._options = [], {}
        if statement.children and not block:
            raise statement.error(f"'{statement.keyword.value}' takes no block")
        values = iter(_values(statement.tokens))
        for value in values:
            if not value[0].is_a("="):
                self._positional.append(value)
                continue
            given = next(values, None)
            if not self._positional or not given:
                raise value[0].error("expected key=value")
            key = _single(self._positional.pop())
            if key.name() in self._options:
                raise key.error(f"'{key.value}' is given twice")
            self._options[key.value] = given

    def __enter__(self):
        return self

    def __exit__(self, failure, *_):
        if failure:
            return
        for key, value in self._options.items():
            raise value[0].error(f"'{self._statement.keyword.value}' takes no option '{key}' here")
        for value in self._positional:
            raise value[0].error(f"unexpected '{value[0].value}'")

    def next_list(self, what):
        if not self._positional:
            raise self._statement.error(f"'{self._statement.keyword.value}' needs {what}")
        return self._positional.pop(0)

    def next(self, what):
        return _single(self.next_list(what))

    def next_text(self):
        """The next positional argument if it is a quoted text, else None."""
        return self.next("") if self._positional and self._positional[0][0].kind == "text" else None

    def rest(self):
        return [self.next("") for _ in range(len(self._positional))]

    def flag(self, name):
        count = len(self._positional)
        self._positional = [value for value in self._positional if not value[0].is_a(name)]
        return len(self._positional) < count

    def flags(self, table):
        return sum(bit for name, bit in table.items() if self.flag(name))

    def list(self, key):
        return self._options.pop(key, None)

    def get(self, key):
        value = self.list(key)
        return value and _single(value)

    def require(self, key):
        if key not in self._options:
            raise self._statement.error(f"'{self._statement.keyword.value}' needs {key}=")
        return self.get(key)

    def number(self, key, default=None, low=0, high=0xFFFF):
        token = self.get(key)
        return token.number(low, high) if token else default

    def choice(self, key, table, default):
        token = self.get(key)
        return token.choice(table) if token else default
