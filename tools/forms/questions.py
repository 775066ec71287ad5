"""The kinds of question."""

import struct

from .arguments import Arguments
from .expressions import compile_expression
from .ids import Later
from .ifr import CONDITIONS, MANUFACTURING_DEFAULTS, NO_GUID, STANDARD_DEFAULTS, Code, Op, ValueType
from .question import Question

_INTEGERS = ("u8", "u16", "u32", "u64")
_SIGNED, _DECIMAL, _HEX = 0x00, 0x10, 0x20
_FORMATS = {"signed": _SIGNED, "decimal": _DECIMAL, "hex": _HEX}
_OPTION_DEFAULTS = {STANDARD_DEFAULTS: 0x10, MANUFACTURING_DEFAULTS: 0x20}
_CHECKBOX_DEFAULTS = {STANDARD_DEFAULTS: 0x01, MANUFACTURING_DEFAULTS: 0x02}
IN_STORE, IN_CLOCK, IN_ALARM = 0x00, 0x10, 0x20


class Numeric(Question):
    code, types = Code.NUMERIC, _INTEGERS

    def _read_details(self, arguments):
        display = arguments.choice("format", _FORMATS, _DECIMAL)
        low, high = self.type.limits(signed=display == _SIGNED)
        self._min = arguments.number("min", low, low, high)
        self._max = arguments.number("max", high, self._min, high)
        limits = self._min, self._max, arguments.number("step", 1, 0, high)
        return f"B{3 * self.type.size}s", self.type.code | display, b"".join(map(self.type.integer, limits))

    def _encode(self, tokens):
        tokens[0].number(self._min, self._max)
        return super()._encode(tokens)


class Checkbox(Question):
    code, types = Code.CHECKBOX, ("u8",)

    def _read_details(self, arguments):
        return "B", Later(self._default_flags)

    def _default_flags(self):
        return sum(bit for store, bit in _CHECKBOX_DEFAULTS.items() if any(self.defaults.get(store, b"")))

    def _encode(self, tokens):
        tokens[0].number(0, 1)
        return super()._encode(tokens)

    def _own_scope(self):
        # Clear flags cannot be told from no default at all, so "off" needs an opcode.
        stores = [store for store in self.defaults if store not in _CHECKBOX_DEFAULTS or not self._default_flags()]
        return [self._default_opcode(store, ValueType.BOOLEAN) for store in stores]


class _Choice(Question):
    """A question with options."""

    types = _INTEGERS

    def __init__(self, statement, names):
        self._options = []
        super().__init__(statement, names)
        if not self._options:
            raise statement.error(f"'{statement.keyword.value}' needs an option")

    def _read_child(self, child):
        if child.keyword.is_a("option", "suppress_if"):
            return [self._option(child)]
        return super()._read_child(child)

    def _option(self, statement):
        if statement.keyword.is_a("suppress_if"):
            scope = [compile_expression(statement, self.names), *map(self._option, statement.children)]
            return Op(CONDITIONS["suppress_if"], children=scope)
        if not statement.keyword.is_a("option"):
            raise statement.error("only options can be suppressed inside a question")
        with Arguments(statement) as arguments:
            value = arguments.next("a value").number(*self.type.limits())
            text = self.names.texts.caption_id(arguments.next("a text"))
        if value in self._options:
            raise statement.error(f"there is already an option with the value {value}")
        self._options.append(value)
        data = self.type.integer(value)
        flags = Later(lambda: self.type.code | self._option_flags(data))
        return Op(Code.ONE_OF_OPTION, f"HBB{len(data)}s", text, flags, self.type.code, data)

    def _option_flags(self, data):
        return 0

    def _encode(self, tokens):
        for token in tokens:
            if token.number(*self.type.limits()) not in self._options:
                raise token.error(f"no option has the value {token.value}")
        return super()._encode(tokens)

    def _read_scope(self, children):
        # The builders of generated lists take the opcode right after the question as their model of an option.
        scope = super()._read_scope(children)
        return sorted(scope, key=lambda op: op.code not in (Code.ONE_OF_OPTION, Code.SUPPRESS_IF))


class OneOf(_Choice):
    code = Code.ONE_OF

    def _read_details(self, arguments):
        limits = Later(lambda: min(self._options)), Later(lambda: max(self._options)), 0
        return "B3" + "BHIQ"[self.type.code], self.type.code | _DECIMAL, *limits

    def _option_flags(self, data):
        return sum(bit for store, bit in _OPTION_DEFAULTS.items() if self.defaults.get(store) == data)

    def _own_scope(self):
        return [self._default_opcode(store) for store in self.defaults if store not in _OPTION_DEFAULTS]


class OrderedList(_Choice):
    code = Code.ORDERED_LIST

    def _read_count(self, arguments, of_field):
        return of_field or arguments.require("count").number(1, 0xFF)

    def _read_details(self, arguments):
        if self.count > 0xFF:
            raise self.statement.error("an ordered list holds at most 255 values")
        return "BB", self.count, arguments.flags({"unique": 0x01, "no_empty": 0x02})

    def _own_scope(self):
        return [self._default_opcode(store, ValueType.BUFFER) for store in self.defaults]


class String(Question):
    code, types = Code.STRING, ("char16",)

    def _read_count(self, arguments, of_field):
        return of_field or arguments.require("max").number(1)

    def _read_details(self, arguments):
        if self.count > 0xFF:
            raise self.statement.error("a string holds at most 255 characters")
        return "BBB", arguments.number("min", 0, 0, self.count), self.count, arguments.flag("multi_line")

    def _own_scope(self):
        texts = {store: self.names.texts.id_of(tokens[0]) for store, tokens in self._written_defaults.items()}
        return [Op(Code.DEFAULT, "HBH", store, ValueType.STRING, text) for store, text in texts.items()]


class Password(String):
    code = Code.PASSWORD

    def _read_details(self, arguments):
        return "HH", arguments.number("min", 0, 0, self.count), self.count

    def _encode(self, tokens):
        raise tokens[0].error("a password cannot have a default")


class Date(Question):
    code, types = Code.DATE, ("date",)

    def needs_store(self):
        return self.storage == IN_STORE

    def _read_details(self, arguments):
        self.storage = IN_ALARM if arguments.flag("alarm") else IN_STORE if self.place else IN_CLOCK
        if self.storage != IN_STORE and (self.place or self._written_defaults):
            raise self.statement.error("a value in the clock has neither a store nor a default")
        return "B", self.storage


class Time(Date):
    code, types = Code.TIME, ("time",)


class Action(Question):
    code = Code.ACTION

    def _read_details(self, arguments):
        return "H", self.names.texts.id_of(arguments.get("config"))


class Goto(Question):
    """A reference whose opcode names the target: a form, a question on it, their form set, and its device."""

    code = Code.REF

    def _read_prompt(self, arguments):
        self.form = self.names.forms.reference(arguments.next("a form"))
        self.name = arguments.get("name")
        return arguments.next("a prompt")

    def _read_details(self, arguments):
        question, form_set, device = (arguments.get(key) for key in ("question", "formset", "device"))
        self.question = self.names.questions.reference(question) if question else 0
        self.is_foreign = bool(form_set or device)
        fields = self.form, self.question, form_set.guid() if form_set else NO_GUID, self.names.texts.id_of(device)
        length = 4 if device else 3 if form_set else 2 if question else 1
        return "".join(("H", "H", "16s", "H")[:length]), *fields[:length]


class Link(Question):
    """A reference whose target is its value."""

    code, types = Code.REF, ("link",)

    def _read_details(self, arguments):
        return ("",)

    def _encode(self, tokens):
        if not 2 <= len(tokens) <= 4:
            raise tokens[0].error('a link is written [question, form, formset, "device"]; the last two may be left out')
        question, form, form_set, device = [*tokens, None, None][:4]
        targets = self.names.questions.reference(question), self.names.forms.reference(form)
        return _LinkValue(*targets, form_set.guid() if form_set else NO_GUID, self.names.texts.id_of(device))

    def _own_scope(self):
        return [
            Op(Code.DEFAULT, "HB" + _LinkValue.LAYOUT, store, ValueType.REF, *value.fields)
            for store, value in self.defaults.items()
        ]


class _LinkValue:
    """Turns into bytes once the ids in it are known."""

    LAYOUT = "HH16sH"

    def __init__(self, *fields):
        self.fields = fields

    def __bytes__(self):
        return struct.pack("<" + self.LAYOUT, *self.fields)
