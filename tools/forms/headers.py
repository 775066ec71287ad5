"""The C++ headers that the compiler writes."""

import re
import struct

_BYTES_PER_LINE = 24


def _header(source, namespace, lines, includes=()):
    head = [f"// Generated from {source}. Do not edit.", "#pragma once", "", "#include <cstdint>"]
    head += [f'#include "{path}"' for path in includes]
    return "\n".join([*head, *_namespace(namespace, lines), ""]).encode()


def _namespace(name, lines):
    return ["", f"namespace {name} {{", *lines, f"}}  // namespace {name}"]


def _constant(name, value):
    return f"inline constexpr uint16_t {name} = {int(value)};"


def _guid(name, guid):
    first, second, third, *rest = map(hex, struct.unpack("<IHH8B", guid))
    return f"inline constexpr EFI_GUID {name}{{{first}, {second}, {third}, {{{', '.join(rest)}}}}};"


def _snake_case(name):
    return re.sub(r"(?<=[a-z0-9])(?=[A-Z])|(?<=[A-Z])(?=[A-Z][a-z])", "_", name).lower()


def _store(store):
    lines = [f'inline constexpr char16_t kName[] = u"{store.name}";', _guid("kGuid", store.guid)]
    facts = {"kId": store.id, "kIndex": store.index, "kAttributes": store.attributes, "kSize": store.size or 0}
    for name, field in store.fields.items():
        facts |= {f"k{name}Offset": field.offset, f"k{name}Size": field.size}
    return _namespace(f"store::{_snake_case(store.token.value)}", lines + [_constant(*fact) for fact in facts.items()])


def ids_header(form_set, source, namespace):
    names = form_set.names
    lines = [_guid("kFormSetGuid", form_set.guid)]
    spaces = {"form": names.forms, "question": names.questions, "label": names.labels, "message": names.texts.ids}
    for kind, space in spaces.items():
        lines += _namespace(kind, [_constant(f"k{name}", value) for name, value in space.named.items()])
    prompts = [_constant(f"k{q.name.value}", q.prompt) for q in form_set.questions() if q.name]
    lines += _namespace("prompt", prompts)
    for store in names.stores:
        lines += _store(store)
    return _header(source, namespace, lines, ["platform/uefi/base.h"])


def data_header(arrays, source, namespace):
    lines = []
    for name, data in arrays.items():
        rows = (data[start : start + _BYTES_PER_LINE] for start in range(0, len(data), _BYTES_PER_LINE))
        lines.append(f"alignas(8) inline constexpr uint8_t {name}[] = {{")
        lines += [*(",".join(map(str, row)) + "," for row in rows), "};"]
    return _header(source, namespace, lines)


def string_ids_header(tables, source, namespace):
    return _header(source, namespace, [_constant(name, value) for name, value in tables.ids.named.items()])
