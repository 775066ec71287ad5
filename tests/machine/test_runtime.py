"""The C runtime and the library adapters on a real processor model, with interrupts arriving all the time."""

from machine import BUILD

APPLICATION = BUILD / "firmware/runtime_check.efi"


def test_everything_gives_right_results_under_timer_interrupts(machine):
    machine.start(application=APPLICATION)
    verdict = machine.wait_for_serial(r"^runtime check: (\w+)")
    assert verdict[1] == "passed"

    # The application's last act is to ask plain `new` for more memory than there is.
    machine.wait_for_serial(r"out of memory")
    show_registers = {"command-line": "info registers"}
    machine.wait_until(lambda: "HLT=1" in machine.qmp.execute("human-monitor-command", **show_registers), "a halt")
    assert "survived" not in machine.serial()
