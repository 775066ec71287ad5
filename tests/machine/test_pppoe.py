"""PPPoE through the update page: against a scripted concentrator, with tshark judging the frames that we send, and
against Debian's pppoe-server.

Nothing here carries IP inside the session, so each dial that succeeds ends when the host cannot be looked up. The
board logs the session record while the link is up."""

import subprocess
import sys
import time
from pathlib import Path

import concentrator
from test_update import (DIALOG, again_from_the_flash_tool, answer, ask_for_the_tool, enable_the_network_stack,
                         open_the_online_update)

# What the concentrator knows. Each typed key must show, so neither scrolls its field: a field full of one letter, or of
# a password's stars, looks the same after one more.
ACCOUNT, PASSWORD_SIZE = "subscriber0123456789atexamplenet", 24
RECORD = "01" "525400123456" "020000000002" "00" "6488" "11" "00" "{session}" "2100"


def dial(machine, password):
    answer(machine, "tab", "enter")
    answer(machine, "enter")  # PPPoE
    machine.type_into(ACCOUNT + "\n" + password, box=DIALOG)
    answer(machine, "tab", "tab", "enter")  # OK


def test_only_a_good_login_publishes_the_session_record(machine, network):
    peer = network.spawn("peer", sys.executable, "-B", Path(__file__).with_name("pppoe_peer.py"))
    deadline = time.monotonic() + 60
    while "listening" not in network.log("peer"):
        assert peer.poll() is None and time.monotonic() < deadline, network.log("peer")
        time.sleep(0.05)
    open_the_online_update(machine, network)

    # The concentrator lets the first twelve PADIs pass, refuses a wrong password, and asks for PAP, then CHAP.
    sessions = 0
    for attempt, (password, session) in enumerate((("p", None), ("q", None), ("p", "1232"), ("p", "1233"))):
        if attempt:
            again_from_the_flash_tool(machine)
        dial(machine, password * PASSWORD_SIZE)
        outcome = machine.wait_for_serial(r"^(board: PPPoE session [0-9a-f]{44}|update: .*)$")[1]
        if session:
            assert outcome == "board: PPPoE session " + RECORD.format(session=session)
            sessions += 1
            machine.wait_until(lambda: machine.serial().count("board: PPPoE session over") == sessions, "the end")
            outcome = machine.wait_for_serial(r"^update: .*$")[0]
        assert outcome == "update: Connection Failed.", network.log("peer")

    def frames(condition):
        return subprocess.run(["tshark", "-r", network.folder / "client.pcap", "-Y", condition],
                              capture_output=True, text=True, check=True).stdout

    sent = frames("ppp")
    assert all(protocol in sent for protocol in ("LCP", "PAP", "CHAP", "IPCP"))
    assert frames("_ws.malformed || _ws.expert.severity >= warning") == ""


def test_a_concentrator_without_the_service_bios_gives_any_service(machine, network):
    """Debian's pppoe-server offers only its own service, and pppd hears the account as it was typed."""
    account = "subscriber0123456789atexamplenetwork1234"  # as long as the dialog takes
    guest = concentrator.start(network, account, "secret")
    deadline = time.monotonic() + 300
    while "concentrator: listening" not in network.log("concentrator"):
        assert guest.poll() is None and time.monotonic() < deadline, network.log("concentrator")
        time.sleep(0.2)
    ask_for_the_tool(machine)
    enable_the_network_stack(machine)
    machine.start(*concentrator.MACHINE_CARD, prefix=network.prefix)
    machine.wait_for_serial("update: flash tool")
    answer(machine, "tab", "enter", "enter")  # from the internet
    answer(machine, "tab", "enter")
    answer(machine, "enter")  # PPPoE
    machine.type_into(account + "\nsecret", box=DIALOG)
    answer(machine, "tab", "tab", "enter")  # OK
    outcome = machine.wait_for_serial(r"^(board: PPPoE session [0-9a-f]{44}|update: .*)$")[1]
    assert outcome.startswith("board: PPPoE session"), network.log("concentrator")
    assert f'user="{account}"' in network.log("concentrator")
