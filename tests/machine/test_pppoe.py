"""PPPoE over the stock network stack, against a scripted concentrator. tshark judges the frames that we send."""

import subprocess
import sys
import time
from pathlib import Path

from machine import BUILD


def test_only_a_good_login_publishes_the_session_record(machine, network):
    peer = network.spawn("peer", sys.executable, "-B", Path(__file__).with_name("pppoe_peer.py"))
    deadline = time.monotonic() + 60
    while "listening" not in network.log("peer"):
        assert peer.poll() is None and time.monotonic() < deadline, network.log("peer")
        time.sleep(0.05)
    network.start(machine, application=BUILD / "firmware/pppoe_check.efi")

    addresses = "525400123456" "020000000002"
    for step, outcome in {"silent": "no session, none", "wrong": "refused, none",
                          "PAP": f"host 9, 01{addresses}006488110012322100",
                          "CHAP": f"host 9, 01{addresses}006488110012332100",
                          "stopped": f"00{addresses}006488110012332100"}.items():
        assert machine.wait_for_serial(f"check: {step}: (.*)")[1] == outcome, network.log("peer")

    def frames(condition):
        return subprocess.run(["tshark", "-r", network.folder / "client.pcap", "-Y", condition],
                              capture_output=True, text=True, check=True).stdout

    sent = frames("ppp")
    assert all(protocol in sent for protocol in ("LCP", "PAP", "CHAP", "IPCP"))
    assert frames("_ws.malformed || _ws.expert.severity >= warning") == ""
