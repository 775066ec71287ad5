"""The control records of the setup data: what the engine's own parser would make of a form's opcodes."""

import struct
from dataclasses import dataclass, field

from .ifr import CHECKS, CONDITIONS, MANUFACTURING_DEFAULTS, STANDARD_DEFAULTS, STANDARD_FORM_GUID, Code
from .items import Item
from .question import CALLBACK, READ_ONLY, RESET_REQUIRED, Question
from .questions import IN_CLOCK, Date, Goto

TYPES = {
    Code.REF: 1,
    Code.TEXT: 3,
    Code.DATE: 4,
    Code.TIME: 5,
    Code.ONE_OF: 6,
    Code.SUBTITLE: 8,
    Code.INCONSISTENT_IF: 9,
    Code.CHECKBOX: 10,
    Code.NUMERIC: 11,
    Code.PASSWORD: 13,
    Code.ORDERED_LIST: 15,
    Code.STRING: 19,
    Code.NO_SUBMIT_IF: 22,
    Code.ACTION: 27,
    Code.RESET_BUTTON: 28,
    Code.RULE: 29,
}
_VISIBLE, _ACCESS_SHIFT, _REFRESH_SHIFT = 0x01, 1, 8
_LOCKED, _DEFAULT_BY_EXPRESSION, _REFRESH_GROUP, _READ_WRITE = 0x10, 0x40, 0x10000, 0x20000
_QUESTION_FLAGS = {RESET_REQUIRED: 0x08, READ_ONLY: _LOCKED, CALLBACK: 0x20}
_TICKS_PER_SECOND = 5
_SELF_REFRESHING_ACTION = 11  # An action that is suppressed by a comparison with this value is refreshed at every tick.
_NO_PAGE = 0xFFFF
_RECORD = struct.Struct("<8xIHHBxHHHH2xIH2xH2xQqHHH2x")
_ALIGNMENT = 8


@dataclass
class Control:
    type: int
    page: int
    opcode: int = 0  # From the start of the package.
    condition: int = 0  # From the opcode.
    variable: int = 0
    question: int = 0
    device: int = 0
    target_question: int = 0
    target_page: int = _NO_PAGE
    flags: int = _VISIBLE
    prompt: int = 0
    help: int = 0
    ordinal: int = 0
    defaults: dict = field(default_factory=dict)
    extra_defaults: list = field(default_factory=list)  # The default stores that have a DEFAULT opcode.

    def encode(self):
        width = max(map(len, self.defaults.values()), default=0)
        record = _RECORD.pack(
            *(self.variable, self.question, self.device, len(self.extra_defaults), self.target_question, self.type),
            *(self.page, self.target_page, self.flags, self.help, self.ordinal & 0xFFFF, self.opcode, self.condition),
            *(width, width, self.prompt),
        )
        for store in (MANUFACTURING_DEFAULTS, STANDARD_DEFAULTS):
            record += self.defaults.get(store, bytes(width))
        for store in self.extra_defaults:
            record += struct.pack("<H", store) + self.defaults[store]
        return record + bytes(-len(record) % _ALIGNMENT)


def _opcodes_in_scope(op):
    """Every scope counts with its END."""
    return sum(1 + _opcodes_in_scope(child) for child in op.children) + 1 if op.children is not None else 0


def _rows(op, conditions):
    """The opcodes of a form that become controls, each with the conditions around it from the outermost on."""
    for child in op.children:
        if child.code in CONDITIONS.values():
            yield from _rows(child, [*conditions, child])
        elif child.code in TYPES:
            yield child, conditions


def _refresh_ticks(question, conditions):
    if question.refresh:
        return min(question.refresh * _TICKS_PER_SECOND, 0xFF)
    if isinstance(question, Date) and question.storage == IN_CLOCK:
        return _TICKS_PER_SECOND
    tests = [condition.children[0] for condition in conditions if condition.code == Code.SUPPRESS_IF]
    if question.code == Code.ACTION and tests and tests[-1].code == Code.EQ_ID_VAL:
        return int(tests[-1].fields[1] == _SELF_REFRESHING_ACTION)
    return 0


def _question_flags(question, form):
    scope = question.opcode.children or []
    codes = {op.code for op in scope}
    flags = sum(flag for bit, flag in _QUESTION_FLAGS.items() if question.flags & bit)
    if Code.LOCKED in codes:
        flags |= _LOCKED
    if Code.REFRESH_ID in codes:
        flags |= _REFRESH_GROUP
    if any(op.code == Code.DEFAULT and op.children for op in scope):
        flags |= _DEFAULT_BY_EXPRESSION
    if form.method == STANDARD_FORM_GUID:
        if any(op.code in (Code.READ, Code.WRITE, Code.MAP) for op in question.opcode.descendants()):
            flags |= _READ_WRITE
    return flags


def _describe_question(control, question, pages):
    if question.place:
        control.variable = question.place.field.store.index_of(question.place.field)
    elif question.needs_store():
        raise question.statement.error("a question in the setup data needs store= or field=")
    control.device = question.device
    control.defaults = {store: bytes(value) for store, value in question.defaults.items()}
    constants = [op for op in question.opcode.children or [] if op.code == Code.DEFAULT and not op.children]
    control.extra_defaults = [op.fields[0] for op in constants]
    if isinstance(question, Goto):
        control.target_question = question.question
        if not question.is_foreign:
            control.target_page = pages.get(int(question.form), _NO_PAGE)


def controls_of(form, outer_conditions, pages):
    """The controls of a form. `pages` maps form ids to page indices."""
    page, ordinal = pages[int(form.id)], 0
    for op, conditions in _rows(form.opcode, outer_conditions):
        control = Control(TYPES[op.code], page, op.offset, ordinal=ordinal)
        if conditions:
            control.condition = conditions[0].offset - op.offset
        if form.locked:
            control.flags |= _LOCKED
        item = op.origin
        if isinstance(item, Item):
            control.question, control.prompt, control.help = item.id, item.prompt, item.help
            control.flags |= item.access << _ACCESS_SHIFT
        else:
            control.question, control.condition = op.fields[0], op.size()  # A rule points at its own expression.
        if isinstance(item, Question):
            _describe_question(control, item, pages)
            control.flags |= _question_flags(item, form) | _refresh_ticks(item, conditions) << _REFRESH_SHIFT
        yield control
        ordinal += _opcodes_in_scope(op)
        for check in op.children or []:
            if check.code in CHECKS.values():
                yield Control(TYPES[check.code], page, condition=check.offset)
