"""The network client, over the stock network stack, against dnsmasq and nginx."""

import random
import re
import zlib

from machine import BUILD


def test_the_newest_image_comes_by_dhcp_and_by_a_fixed_address(machine, network):
    image = random.Random(1).randbytes(1 << 20)
    network.publish({2007: b"older", 2100: image, 2050: b"old"})
    network.serve()
    network.start(machine, application=BUILD / "firmware/network_check.efi")

    for way in ("DHCP", "fixed"):
        assert machine.wait_for_serial(f"check: {way}: (.*)")[1] == f"K770-2100.zip, 100%, CRC {zlib.crc32(image):08x}"
    machine.wait_for_serial("board: idle")
    assert machine.stick.read("K770-2100.CAP") == image
    leased, fixed = re.findall(r"^(\S+) .*K770-2100\.zip", network.log("access"), re.MULTILINE)
    assert f"DHCPACK(tap0) {leased}" in network.log("dnsmasq")
    assert fixed == "192.0.2.7"
