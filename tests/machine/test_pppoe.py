"""PPPoE through the update page, against a scripted concentrator. tshark judges the frames that we send.

Nothing here carries IP inside the session, so each dial that succeeds ends when the host cannot be looked up. The
board logs the session record while the link is up."""

import subprocess
import sys
import time
from pathlib import Path

from test_update import DIALOG, again_from_the_flash_tool, answer, open_the_online_update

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

    # The concentrator lets the first six PADIs pass, refuses a wrong password, and asks for PAP, then CHAP.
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
