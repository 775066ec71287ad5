"""The setup data: the engine's tables of pages, controls, variables and form sets, made ahead of time."""

import struct
import uuid
from itertools import accumulate

from .controls import TYPES, Control, controls_of
from .form_set import Form
from .ifr import CONDITIONS, NO_GUID, STANDARD_FORM_GUID, Code
from .packages import ucs2
from .questions import Goto
from .stores import FLAGS

_SIGNATURE = b"$VSD"
# The form set of the root page, which the engine makes up itself; its first reference lies at this offset.
_ROOT_FORM_SET_GUID = uuid.UUID("3F6A1C52-8D47-4B1E-9A35-C2E07B5D64F8").bytes_le
_ROOT_REFERENCE_OFFSET = 27
_ROOT_PAGE, _FIRST_PAGE = 0, 1
_ROOT_ROW, _MAIN_ROW = 0, 1
_HIDDEN, _MODAL, _FORM_MAP = 0x01, 0x10, 0x40

_HEADER = struct.Struct("<4sI12x16s4x7I4x")
_PAGE = struct.Struct("<8xHH2xHHHI4xI")
_VARIABLE = struct.Struct("<16s80sIII12xH6x")
_FORM_SET = struct.Struct("<16sHH")
_SPECIAL = struct.Struct("<16sHH16s")


def _padded(data, alignment=8):
    return data + bytes(-len(data) % alignment)


def _offsets(records, start=0):
    return list(accumulate(map(len, records), initial=start))[:-1]


def _listed(records, base=0, alignment=8):
    """A count, the records' offsets from `base` bytes before the list, and the records."""
    table = struct.Struct(f"<{1 + len(records)}I")
    table_size = table.size + -table.size % alignment
    return table.pack(len(records), *_offsets(records, base + table_size)).ljust(table_size, b"\0") + b"".join(records)


def _forms(op, conditions):
    for child in op.children:
        if isinstance(child.origin, Form):
            yield child.origin, conditions
        elif child.code in CONDITIONS.values():
            yield from _forms(child, [*conditions, child])


def _parents(forms):
    """Each form's parent by id: the one that it names, else the nearest to the first form that leads to it."""
    by_id = {int(form.id): form for form in forms}
    first = int(forms[0].id)
    parents = {first: None}
    queue = [first]
    for current in queue:
        for op in by_id[current].opcode.descendants():
            target = int(op.origin.form) if isinstance(op.origin, Goto) and not op.origin.is_foreign else None
            if target in by_id and target not in parents:
                parents[target] = current
                queue.append(target)
    for form in forms[1:]:
        parents.setdefault(int(form.id), first)
        if form.parent is not None:
            parents[int(form.id)] = int(form.parent)
    for form in forms:
        ancestor = int(form.id)
        for _ in forms:
            ancestor = parents.get(ancestor, ancestor)
        if ancestor is not None:
            raise form.name.error(f"the parents of '{form.name.value}' do not lead to the first form")
    return parents


def _page_flags(form):
    flags = {_HIDDEN: form.hidden, _MODAL: form.modal, _FORM_MAP: form.method == STANDARD_FORM_GUID}
    return sum(flag for flag, wanted in flags.items() if wanted)


def _pages_and_controls(form_set):
    placed = list(_forms(form_set.opcode, []))
    pages = {int(form.id): index for index, (form, _) in enumerate(placed, _FIRST_PAGE)}
    parents = _parents([form for form, _ in placed])
    page_records, control_list = [], bytearray()

    def add_page(fields, controls):
        records = [control.encode() for control in controls]
        offsets = struct.pack(f"<{len(records)}I", *_offsets(records, len(control_list)))
        page_records.append(_padded(_PAGE.pack(*fields, len(records)) + offsets))
        control_list.extend(b"".join(records))

    entry = Control(TYPES[Code.REF], _ROOT_PAGE, _ROOT_REFERENCE_OFFSET, target_page=_FIRST_PAGE)
    entry.prompt, entry.help = form_set.title, form_set.help
    add_page((_ROOT_ROW, 0, 0, _ROOT_PAGE, _ROOT_PAGE, 0), [entry])
    for form, conditions in placed:
        parent = pages.get(parents[int(form.id)], _ROOT_PAGE)
        fields = _MAIN_ROW, form.id, form.title, pages[int(form.id)], parent, _page_flags(form)
        add_page(fields, controls_of(form, conditions, pages))
    return page_records, bytes(control_list)


def _variables(stores):
    records = {}
    for store in stores:
        rows = [(store.index, store.name, store.size)]
        if store.is_name_value():
            rows = [(store.index_of(field), name, field.size) for name, field in store.fields.items()]
        for index, name, size in rows:
            records[int(index)] = _VARIABLE.pack(store.guid, ucs2(name), store.attributes, store.id, store.flags, size)
    unused = _VARIABLE.pack(NO_GUID, b"", 0, 0, sum(FLAGS.values()), 0)
    return [records.get(index, unused) for index in range(max(records, default=0) + 1)]


def _specials(stores):
    seen = {}
    for store in (store for store in stores if store.special):
        if seen.setdefault(store.guid, store) is not store:
            raise store.token.error(f"the engine finds 'special' by GUID, and {seen[store.guid].name} has the same")
        special = store.special
        yield _padded(_SPECIAL.pack(store.guid, special.flags, special.kind, special.file) + ucs2(special.paths))


def build_setup_data(form_set):
    pages, controls = _pages_and_controls(form_set)
    stores = form_set.names.stores
    rows = (_ROOT_FORM_SET_GUID, 0, 0), (form_set.guid, form_set.class_, form_set.subclass)
    body, offsets = bytearray(), []

    def position():
        return _HEADER.size + len(body)

    def add(section):
        offsets.append(position())
        body.extend(_padded(section))

    add(struct.pack("<HH", form_set.title, form_set.help))
    add(_listed(pages, position()))
    add(controls)
    add(_listed(_variables(stores), position()))
    add(struct.pack("<II", len(form_set.package), 0))
    add(_listed(list(_specials(stores))))
    add(_listed([_FORM_SET.pack(*row) for row in rows], alignment=4))
    return _HEADER.pack(_SIGNATURE, position(), _ROOT_FORM_SET_GUID, *offsets) + bytes(body)
