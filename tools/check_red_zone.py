#!/usr/bin/python3
"""Fails when our code reaches a routine that is not safe with interrupts live, other than through an adapter's guard.

A routine is unsafe when it keeps data under the stack pointer (the red zone, which a firmware interrupt overwrites),
reads through FS (which points nowhere outside a LibraryGuard), or belongs to a third-party library, whose indirect
calls cannot be followed. A system call is an error wherever it is. The check reads the linked program, so it sees what
inline functions and templates really call.
"""

import argparse
import bisect
import collections
import dataclasses
import pathlib
import re
import subprocess
import sys

# Archives whose routines may be called from anywhere if they prove safe.
SYSTEM_ARCHIVES = ("/libc.a(", "/libstdc++.a(", "/libgcc.a(")

MAP_ENTRY = re.compile(r"^ \.(?:text|plt)\S*\s+0x([0-9a-f]+)\s+0x([0-9a-f]+) (.+)$", re.MULTILINE)
LABEL = re.compile(r"^([0-9a-f]+) <(.+)>:$", re.MULTILINE)
REFERENCE = re.compile(r" ([0-9a-f]+) <")
BELOW_STACK_POINTER = re.compile(r"^.*-0x[0-9a-f]+\(%rsp[,)].*$", re.MULTILINE)
GUARD_CONSTRUCTOR = "<_ZN7vantrel12LibraryGuardC"


@dataclasses.dataclass
class Function:
    name: str
    origin: str  # The object file, or archive(member), as the link map has it.
    code: str

    @property
    def is_ours(self):
        return re.search(r"\.(cpp|S)\.o\)?$", self.origin) is not None and not self.origin.startswith("/")

    def hazard(self):
        """Why this function needs a guard, or None."""
        if not self.is_ours and ".a(" in self.origin and not any(name in self.origin for name in SYSTEM_ARCHIVES):
            return "belongs to a third-party library"
        if "%fs:" in self.code:
            return "reads through FS"
        # Our own code is compiled without a red zone.
        if not self.is_ours and uses_red_zone(self.code):
            return "uses the red zone"
        return None


def uses_red_zone(code):
    if BELOW_STACK_POINTER.search(code):
        return True
    has_frame_pointer = re.search(r"mov\s+%rsp,%rbp", code)
    return bool(has_frame_pointer and "\tcall" not in code and re.search(r"-0x[0-9a-f]+\(%rbp", code))


def read_functions(program, link_map):
    """The program's functions by address."""
    with open(link_map, encoding="utf-8") as file:
        layout = file.read().partition("Linker script and memory map")[2]
    pieces = sorted((int(start, 16), origin) for start, size, origin in MAP_ENTRY.findall(layout) if int(size, 16))
    starts = [start for start, _ in pieces]

    listing = subprocess.run(["objdump", "--disassemble", "--no-show-raw-insn", program],
                             check=True, capture_output=True, text=True).stdout
    fields = LABEL.split(listing)[1:]
    functions = {}
    for address, name, code in zip(fields[0::3], fields[1::3], fields[2::3]):
        start = int(address, 16)
        functions[start] = Function(name, pieces[bisect.bisect_right(starts, start) - 1][1], code)
    return functions


def find_faults(functions, adapter_objects):
    """Yields (the chain of calls, what is wrong with its last function)."""

    def in_adapter(function):
        return any(function.origin.endswith(f"libplatform.a({member})") for member in adapter_objects)

    def is_guarded(function):
        return function.name.startswith("__wrap_") or (in_adapter(function) and GUARD_CONSTRUCTOR in function.code)

    # An adapter's helpers and the stubs for the libraries count only if a chain of calls without a guard leads to them.
    def starts_a_chain(function):
        return function.is_ours and not in_adapter(function) and not function.origin.endswith("/c_support.cpp.o")

    starts = sorted(functions)
    guarded = {start for start in starts if is_guarded(functions[start])}
    caller = {start: None for start in starts if starts_a_chain(functions[start]) and start not in guarded}
    queue = collections.deque(caller)
    while queue:
        start = queue.popleft()
        if hazard := functions[start].hazard():
            chain = []
            while start is not None:
                chain.insert(0, functions[start].name)
                start = caller[start]
            yield chain, hazard
            continue
        for target in {int(address, 16) for address in REFERENCE.findall(functions[start].code)}:
            callee = starts[bisect.bisect_right(starts, target) - 1]
            is_data = callee == starts[-1] and target != callee
            if target >= starts[0] and not is_data and callee not in caller and callee not in guarded:
                caller[callee] = start
                queue.append(callee)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("program", help="the linked ELF file")
    parser.add_argument("map", help="its link map")
    arguments = parser.parse_args()

    adapters = pathlib.Path(__file__).resolve().parent.parent / "platform" / "adapters"
    adapter_objects = {source.name + ".o" for source in adapters.rglob("*.cpp")}
    functions = read_functions(arguments.program, arguments.map)
    faults = [f"{' -> '.join(chain)}, which {hazard}" for chain, hazard in find_faults(functions, adapter_objects)]
    faults += [f"{function.name} of {function.origin} makes a system call" for function in functions.values()
               if "\tsyscall" in function.code]
    if not faults:
        return 0
    report = "".join(f"{arguments.program}: error: {fault}\n" for fault in faults)
    sys.stderr.write(subprocess.run(["c++filt"], input=report, check=True, capture_output=True, text=True).stdout)
    sys.stderr.write("docs/runtime.md says how to make such a call safe.\n")
    return 1


if __name__ == "__main__":
    sys.exit(main())
