"""What all questions have in common: id, storage, flags, defaults and the contents of their scope."""

from . import values
from .arguments import Arguments
from .expressions import compile_expression, headed_expression
from .ifr import CHECKS, Code, Op, ValueType
from .items import Item, vendor_extension
from .stores import Place, read_defaults

READ_ONLY, CALLBACK, RESET_REQUIRED = 0x01, 0x04, 0x10
_FLAGS = {"read_only": READ_ONLY, "callback": CALLBACK, "reset": RESET_REQUIRED}
_NOWHERE = (0, 0xFFFF)


class Question(Item):
    types = ()  # The names of the types that it can be stored as, the usual one first.

    def __init__(self, statement, names):
        self.name = self.place = None
        self.type, self.count = None, 1
        self.defaults = {}  # Bytes by default store.
        self.device = self.refresh = 0
        self._written_defaults = {}
        self._scope = []
        super().__init__(statement, names)

    def needs_store(self):
        return bool(self.types)

    def _read_prompt(self, arguments):
        self.name = arguments.next("a name")
        return super()._read_prompt(arguments)

    def _read_fields(self, arguments):
        self.id = self.names.questions.add(self.statement.keyword, self.name and self.name.name(), arguments.get("id"))
        self.flags = arguments.flags(_FLAGS)
        self._read_behaviour(arguments)
        if self.types:
            self._read_storage(arguments)
            self._written_defaults = read_defaults(arguments)
        address = self.names.stores.address(self.place) if self.place else _NOWHERE
        layout, *fields = self._read_details(arguments)
        return "HHHB" + layout, self.id, *address, self.flags, *fields

    def _read_behaviour(self, arguments):
        if arguments.flag("locked"):
            self._scope.append(Op(Code.LOCKED))
        if seconds := arguments.number("refresh", 0, 1, 0xFF):
            self.refresh = seconds
            self._scope.append(Op(Code.REFRESH, "B", seconds))
        if group := arguments.get("refresh_id"):
            self._scope.append(Op(Code.REFRESH_ID, "16s", group.guid()))
        if path := arguments.get("store_device"):
            self.device = self.names.texts.id_of(path)
            self._scope.append(Op(Code.VARSTORE_DEVICE, "H", self.device))

    def _read_storage(self, arguments):
        if path := arguments.get("field"):
            self.place = self.names.stores.place(path)
            self.type = self.place.field.type
            self.count = self._read_count(arguments, self.place.count)
            if self.type.name not in self.types or self.count != self.place.count:
                raise path.error(f"'{path.value}' has the wrong type or length for this question")
            return
        self.type = arguments.choice("type", {name: values.TYPES[name] for name in self.types}, None)
        self.type = self.type or values.TYPES[self.types[0]]
        self.count = self._read_count(arguments, None)
        if store := arguments.get("store"):
            field = self.names.stores.find(store).add_field(self.name, self.type, self.count, arguments.number("at"))
            self.place = Place(field, self.count)

    def _read_count(self, arguments, of_field):
        """The number of elements in the value. `of_field` is that of a declared field, or None."""
        return 1

    def _read_details(self, arguments):
        """The layout and the values of what follows the question header."""
        raise NotImplementedError

    def _read_scope(self, children):
        for child in children:
            self._scope += self._read_child(child)
        self.defaults = {store: self._encode(tokens) for store, tokens in self._written_defaults.items()}
        return self._own_scope() + self._scope

    def _own_scope(self):
        return [self._default_opcode(store) for store in self.defaults]

    def _encode(self, tokens):
        return values.encode(self.type, self.count, tokens)

    def _default_opcode(self, store, value_type=None):
        data = self.defaults[store]
        value_type = self.type.code if value_type is None else value_type
        return Op(Code.DEFAULT, f"HB{len(data)}s", store, value_type, data).checked(self.statement)

    def _read_child(self, child):
        keyword = child.keyword.value
        if keyword in CHECKS:
            message, expression = headed_expression(child, '"MESSAGE"', self.names)
            return [Op(CHECKS[keyword], "H", self.names.texts.id_of(message), children=[expression])]
        if keyword in ("read", "write"):
            return [Op(Code[keyword.upper()]), compile_expression(child, self.names)]
        if keyword == "value":
            return [self._value(child)]
        if keyword in ("default_from", "manufacturing_from"):
            store = int(keyword == "manufacturing_from")
            return [Op(Code.DEFAULT, "HB", store, ValueType.OTHER, children=[self._value(child)])]
        if keyword == "default_for" and self.types:
            with Arguments(child) as arguments:
                store = arguments.next("a default store's number").number()
                self._written_defaults[store] = arguments.next_list("a value")
            return []
        if keyword == "extension":
            return [vendor_extension(child)]
        return super()._read_scope([child])

    def _value(self, statement):
        return Op(Code.VALUE, children=[compile_expression(statement, self.names)])
