import re

import pytest

from machine import BUILD, Machine
from network import Network
from qmp import QmpError


# UEFI promises a driver 128 KiB of stack; the driver keeps to half, which leaves the rest to the firmware beneath it.
STACK_BUDGET = 64 << 10


@pytest.fixture
def machine(request):
    """A machine with fresh state, not yet started. At the end, the driver must have kept within its stack.

    A test marked `secure_boot` gets one on the stock firmware's secure-boot build, with its keys enrolled."""
    with Machine(secure_boot=request.node.get_closest_marker("secure_boot") is not None) as machine:
        yield machine
        machine.stop()
        with (BUILD / "machine_stack.txt").open("a") as figures:
            print(f"{request.node.nodeid} {machine.deepest_stack}", file=figures)
        assert machine.deepest_stack < STACK_BUDGET, f"the stack went {machine.deepest_stack} bytes deep"


@pytest.fixture
def network():
    """A network of its own, with no server running yet."""
    with Network() as network:
        yield network


@pytest.hookimpl(hookwrapper=True)
def pytest_runtest_makereport(item):
    """Keeps the screen and the serial log of a failed test."""
    report = (yield).get_result()
    machine = getattr(item, "funcargs", {}).get("machine")
    if report.when != "call" or not report.failed or not machine:
        return
    report.sections.append(("serial log", machine.serial()[-4000:]))
    # A machine that failed to start may run without its QMP socket; the report of one test must never stop the rest.
    if machine.running and machine.qmp:
        picture = BUILD / "failures" / (re.sub(r"\W", "_", item.name) + ".png")
        picture.parent.mkdir(exist_ok=True)
        try:
            machine.screenshot(picture)
            report.sections.append(("screen", str(picture)))
        except (OSError, QmpError) as error:
            report.sections.append(("screen", f"not taken: {error}"))
