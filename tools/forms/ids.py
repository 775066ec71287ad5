"""Ids that are pinned or handed out once the whole description is read.

Until then, opcodes hold these objects in place of numbers; `struct.pack` asks them for their value.
"""

from itertools import count


class Later:
    """A number that is computed when it is first needed."""

    def __init__(self, compute):
        self._compute = compute

    def __index__(self):
        return int(self._compute())


class Id:
    def __init__(self, token):
        self.token = token
        self.value = None

    def __index__(self):
        return self.value


class IdSpace:
    """The ids of one kind of thing, and the names that some of them have."""

    def __init__(self, kind, first=1, lowest=1, highest=0xFFFD, reserved=()):
        self.first = first
        self.named = {}
        self._kind, self._lowest, self._highest, self._reserved = kind, lowest, highest, reserved
        self._pinned, self._automatic = {}, []

    def add(self, token, name=None, pin=None):
        new = Id(token)
        if name in self.named:
            raise token.error(f"{self._kind} '{name}' is already defined at {self.named[name].token.where}")
        if name:
            self.named[name] = new
        if not pin:
            self._automatic.append(new)
            return new
        new.value = pin.number(self._lowest, self._highest)
        if new.value in self._pinned:
            raise pin.error(f"{self._kind} id {new.value} is already taken at {self._pinned[new.value].token.where}")
        self._pinned[new.value] = new
        return new

    def assign(self):
        free = (n for n in count(self.first) if n not in self._pinned and n not in self._reserved)
        for new, value in zip(self._automatic, free):
            if value > self._highest:
                raise new.token.error(f"no {self._kind} id is left")
            new.value = value

    def find(self, token):
        if token.value not in self.named:
            raise token.error(f"there is no {self._kind} '{token.value}'")
        return self.named[token.value]

    def reference(self, token):
        """The id of a name that may be defined further down. A number stands for itself."""
        return token.number() if token.is_number() else Later(lambda: self.find(token))
