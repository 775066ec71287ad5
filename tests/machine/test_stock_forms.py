"""The engine takes the forms of the stock firmware's drivers."""

import re

from machine import BUILD

CHECK = BUILD / "firmware/stock_forms_check.efi"
FORM_SET = re.compile(r"check: form set (\S+) for setup (\d): (\d+) of (\d+) forms, (\d+) of (\d+) questions")
NAME = "iqn.2026-01.test.vantrel"


def test_the_forms_load_and_a_value_reaches_its_driver(machine):
    machine.start(application=CHECK)
    machine.wait_for_serial("check: done")
    log = machine.serial()

    for step in "load", "defaults", "discard":
        assert f"check: {step}: Success" in log
    # That store's driver answers "not found" itself, even when it is asked directly.
    assert set(re.findall(r"check: cannot read (\S+)", log)) <= {"MainFormState"}
    form_sets = FORM_SET.findall(log)
    assert sum(for_setup == "1" for _, for_setup, *_ in form_sets) >= 6, "two are the board's own"
    for guid, for_setup, pages, forms, controls, questions in form_sets:
        assert (pages, controls) == ((forms, questions) if for_setup == "1" else ("0", "0")), guid

    # The stock compiler gives its manufacturing defaults in UEFI's store; the stock values satisfy the forms' checks.
    counts = re.search(r"check: (\d+) manufacturing defaults, (\d+) taken; (\d+) checks, (\d+) hold", log).groups()
    defaults, taken, _, holding = map(int, counts)
    assert defaults > 0 and taken == defaults and holding == 0, counts

    assert f"check: name '', saved as '{NAME}': Success" in log
    machine.restart()
    machine.wait_for_serial(f"check: name '{NAME}'")
