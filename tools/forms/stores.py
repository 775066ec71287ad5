"""Variable stores and the layout of their fields."""

import re
from dataclasses import dataclass, field, replace

from . import values
from .arguments import Arguments
from .ids import IdSpace, Later
from .ifr import MANUFACTURING_DEFAULTS, NO_GUID, STANDARD_DEFAULTS, Code, Op

NON_VOLATILE = 0x01
_DEFAULT_ATTRIBUTES = 0x07
_LONGEST_NAME = 39
_LARGEST_STORE = 0xFFFF

# The variable flags of the setup data.
KINDS = {"buffer": 0, "efi": 0x1000, "name_value": 0x2000}
FLAGS = {"never_written": 0x02, "cache_only": 0x04}

# The engine gives roles to the indices below the first, and reads the reserved ones past any driver.
_FIRST_FREE_INDEX, _RESERVED_INDICES, _LAST_INDEX = 31, range(47, 55), 298

_SPECIAL_KINDS = {
    "boot_entries": 1,
    "exit_actions": 2,
    "question_callback": 3,
    "language": 5,
    "legacy_groups": 7,
    "drives": 8,
    "dynamic_pages": 14,
    "health_drivers": 16,
    "health_controllers": 17,
    "driver_order": 18,
}
_SPECIAL_FLAGS = {"acts": 0x01, "ask_driver": 0x08}
_LAUNCH_FILE, _LAUNCH_PATHS = 0x02, 0x04


@dataclass
class Special:
    """Makes the controls whose condition compares a question of this store into generated lists or actions."""

    flags: int
    kind: int
    file: bytes
    paths: str


@dataclass(eq=False)
class Field:
    store: "Store"
    name: object
    type: values.Type
    count: int
    offset: int = None
    defaults: dict = field(default_factory=dict)  # Bytes by default store; they override the questions' in the images.

    @property
    def size(self):
        return self.type.size * self.count


@dataclass
class Place:
    """Where one question's value is kept: a field, or one element of it."""

    field: Field
    count: int
    start: int = 0

    @property
    def offset(self):
        return self.field.offset + self.start


def split_subscript(token):
    """`a[3]` as the token `a` and 3; None in place of a missing number."""
    match = re.fullmatch(r"(.*)\[(.*)\]", token.value)
    if not match:
        return token, None
    return replace(token, value=match[1]), replace(token, value=match[2]).number()


def read_defaults(arguments):
    """The tokens of default= and manufacturing=, by default store. The second follows the first unless given."""
    standard = arguments.list("default")
    given = {STANDARD_DEFAULTS: standard, MANUFACTURING_DEFAULTS: arguments.list("manufacturing") or standard}
    return {store: tokens for store, tokens in given.items() if tokens}


class Store:
    def __init__(self, statement, ids, indices):
        self.fields, self.special, self.used = {}, None, False
        with Arguments(statement, block=True) as arguments:
            self.token = arguments.next("a name")
            self.kind = arguments.next("a kind").choice(KINDS)
            self.flags = self.kind | arguments.flags(FLAGS)
            self.name = (arguments.get("name") or self.token).value
            self.guid = arguments.require("guid").guid()
            self.attributes = arguments.number("attributes", _DEFAULT_ATTRIBUTES)
            self.size = arguments.number("size", low=1)
            self.id = ids.add(self.token, self.token.name(), arguments.get("id"))
            index = arguments.get("index")
        self.has_role = index is not None
        self.index = indices.add(self.token, pin=index)
        self._indices = indices
        self._value_indices = {}
        if not self.name.isascii() or not 0 < len(self.name) <= _LONGEST_NAME:
            raise statement.error(f"a variable's name is 1 to {_LONGEST_NAME} ASCII characters")
        for child in statement.children:
            if child.keyword.is_a("special"):
                self._read_special(child)
            else:
                self._read_field(child)

    def is_name_value(self):
        return self.kind == KINDS["name_value"]

    def add_field(self, name, kind, count, offset):
        if name.name() in self.fields:
            raise name.error(f"{self.token.value}.{name.value} is already defined")
        if self.is_name_value() and self.fields:
            self._value_indices[name.value] = self._indices.add(name)
        self.fields[name.value] = Field(self, name, kind, count, offset)
        return self.fields[name.value]

    def index_of(self, member):
        """A field's row in the variable list: each value of a name/value store is a variable of its own."""
        return self._value_indices.get(member.name.value, self.index)

    def lay_out(self):
        """Puts each field without an offset into the first gap that holds it."""
        if self.is_name_value():
            for member in self.fields.values():
                member.offset = 0
            return
        taken = bytearray(self.size or _LARGEST_STORE)
        for member in sorted(self.fields.values(), key=lambda f: f.offset is None):
            if member.offset is None:
                member.offset = taken.find(bytes(member.size))
            end = member.offset + member.size
            if member.offset < 0 or end > len(taken):
                raise member.name.error(f"'{member.name.value}' does not fit into {self.name}'s {len(taken)} bytes")
            if any(taken[member.offset : end]):
                raise member.name.error(f"'{member.name.value}' overlaps another field of {self.name}")
            taken[member.offset : end] = b"\1" * member.size
        self.size = self.size or taken.rfind(1) + 1

    def opcode(self):
        name = self.name.encode()
        if self.is_name_value():
            return Op(Code.VARSTORE_NAME_VALUE, "H16s", self.id, self.guid)
        if self.kind == KINDS["efi"]:
            layout = f"H16sIH{len(name) + 1}s"
            return Op(Code.VARSTORE_EFI, layout, self.id, self.guid, self.attributes, self.size, name)
        return Op(Code.VARSTORE, f"16sHH{len(name) + 1}s", self.guid, self.id, self.size, name)

    def _read_field(self, statement):
        type_name, count = split_subscript(statement.keyword)
        kind = type_name.choice(values.TYPES)
        with Arguments(statement) as arguments:
            member = self.add_field(arguments.next("a name"), kind, count or 1, arguments.number("at"))
            for store, tokens in read_defaults(arguments).items():
                member.defaults[store] = values.encode(kind, member.count, tokens)

    def _read_special(self, statement):
        with Arguments(statement) as arguments:
            file, paths = arguments.get("file"), arguments.get("paths")
            flags = arguments.flags(_SPECIAL_FLAGS) | (_LAUNCH_FILE if file else 0) | (_LAUNCH_PATHS if paths else 0)
            kind = 0 if file or paths else arguments.next("a kind, file= or paths=").choice(_SPECIAL_KINDS)
        self.special = Special(flags, kind, file.guid() if file else NO_GUID, paths.text() if paths else "")


class Stores:
    """All the stores of a description."""

    def __init__(self, texts):
        self._texts = texts
        self._ids = IdSpace("store")
        self._indices = IdSpace("variable", _FIRST_FREE_INDEX, 0, _LAST_INDEX, _RESERVED_INDICES)
        self._stores = {}

    def __iter__(self):
        return iter(self._stores.values())

    def declare(self, statement):
        store = Store(statement, self._ids, self._indices)
        self._stores[store.token.value] = store

    def find(self, token):
        self._ids.find(token)
        store = self._stores[token.value]
        store.used = True
        return store

    def place(self, token):
        """The place that `Store.Field` or `Store.Field[n]` names."""
        path, element = split_subscript(token)
        store_name, _, field_name = path.value.partition(".")
        member = self.find(replace(token, value=store_name)).fields.get(field_name)
        if not member:
            raise token.error(f"there is no field '{path.value}'")
        if element is None:
            return Place(member, member.count)
        if element >= member.count or member.store.is_name_value():
            raise token.error(f"'{path.value}' has no element {element}")
        return Place(member, 1, element * member.type.size)

    def address(self, place):
        """The store id and the offset, or the name's string id, by which an opcode names a place."""
        store = place.field.store
        if store.is_name_value():
            return store.id, self._texts.id_of(replace(place.field.name, kind="text"))
        return store.id, Later(lambda: place.offset)

    def finish(self):
        self._ids.assign()
        self._indices.assign()
        for store in self:
            store.lay_out()
