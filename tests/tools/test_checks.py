"""The build's own checks must refuse what they are there to refuse."""

import pytest

from check_layers import include_fault
from check_red_zone import Function, find_faults

LAYERS = {"platform": [], "engine": ["platform"], "textui": ["engine", "platform"], "gui": ["platform"],
          "board": ["platform"]}


@pytest.mark.parametrize("source, header, allowed", [
    ("engine/a.cpp", "platform/bytes.h", True),
    ("engine/a.cpp", "textui/screen.h", False),
    ("engine/a.cpp", "../textui/screen.h", False),
    ("engine/a.cpp", "tests/simulator/machine.h", False),
    ("engine/a.cpp", "board/settings.h", False),
    ("gui/a.cpp", "platform/graphics/bmp_decoder.h", True),
    ("gui/a.cpp", "textui/screen.h", False),
    ("board/a.cpp", "form_ids.h", True),
    ("board/a.cpp", "engine/forms.h", False),
    ("platform/adapters/a.cpp", "mbedtls/md5.h", True),
    ("platform/adapters/a.h", "zlib.h", False),
    ("gui/a.cpp", "agg_basics.h", False),
    ("platform/a.cpp", "platform/runtime/relocation.h", False),
    ("board/a.cpp", "platform/runtime/relocation.h", False),
    ("board/qemu/a/main.cpp", "platform/runtime/relocation.h", True),
])
def test_includes(source, header, allowed):
    assert (include_fault(source, header, LAYERS) is None) == allowed


OURS = "libgui.a(view.cpp.o)"
ADAPTER = "platform/libplatform.a(inflate.cpp.o)"
MUSL = "/usr/lib/libc.a(x.lo)"
RED_ZONE = "\tmovsd %xmm0,-0x8(%rsp)\n"


@pytest.mark.parametrize("chain, last_code, refused", [
    ([("Draw", OURS), ("sin", MUSL), ("floor", MUSL)], RED_ZONE, True),
    ([("Draw", OURS), ("strtol", MUSL)], "\tmov %fs:0x28,%rax\n", True),
    ([("Draw", OURS), ("strlen", MUSL)], "\tmov 0x8(%rsp),%rax\n", False),
    ([("Draw", OURS), ("inflate", "/usr/lib/libz.a(inflate.o)")], "", True),
    ([("Draw", OURS), ("__wrap_floor", "runtime/guarded_routines.S.o"), ("floor", MUSL)], RED_ZONE, False),
    ([("Draw", OURS), ("Guarded", ADAPTER), ("Helper", ADAPTER), ("floor", MUSL)], RED_ZONE, False),
    ([("Draw", OURS), ("Forgetful", ADAPTER), ("floor", MUSL)], RED_ZONE, True),
    ([("Guarded", OURS), ("floor", MUSL)], RED_ZONE, True),
])
def test_calls(chain, last_code, refused):
    functions = {0x1000 + index: Function(name, origin, f"\tcall {0x1001 + index:x} <next>\n")
                 for index, (name, origin) in enumerate(chain)}
    for function in functions.values():
        function.code += "\tcall 10 <_ZN7vantrel12LibraryGuardC1Ev>\n" * (function.name == "Guarded")
    functions[max(functions)].code = last_code
    assert bool(list(find_faults(functions, {"inflate.cpp.o"}))) == refused
