import re

import pytest

from machine import BUILD, Machine
from network import Network


@pytest.fixture
def machine():
    """A machine with fresh state, not yet started."""
    with Machine() as machine:
        yield machine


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
    if machine.running:
        picture = BUILD / "failures" / (re.sub(r"\W", "_", item.name) + ".png")
        picture.parent.mkdir(exist_ok=True)
        machine.screenshot(picture)
        report.sections.append(("screen", str(picture)))
