"""An access concentrator on the tap device. It lets twelve PADIs pass, six for the service "BIOS" and six for any, then
asks two sessions for PAP and the third for
CHAP. The client's frames go to client.pcap."""

import hashlib
import socket

from scapy.layers.l2 import Ether
from scapy.layers.ppp import (PPP_CHAP, PPP_IPCP, PPP_CHAP_ChallengeResponse, PPP_PAP_Request, PPP_PAP_Response,
                              PPPoE, PPPoED, PPPoED_Tags, PPPoETag)
from scapy.utils import PcapWriter

from network import TAP

MAC = "02:00:00:00:00:02"
NAME, PASSWORD, COOKIE, CHALLENGE = b"subscriber0123456789atexamplenet", b"p" * 24, bytes(range(64)), bytes(range(16))
LCP, PAP, CHAP, IPCP = 0xC021, 0xC023, 0xC223, 0x8021
PADI, PADO, PADR, PADS = 0x09, 0x07, 0x19, 0x65
REQUEST, ACK, NAK = 1, 2, 3
AC_NAME, AC_COOKIE = 0x0102, 0x0104
GRANTED = bytes.fromhex("0306cb007109 8106cb007135 8306cb007136")


class Concentrator:
    def __init__(self):
        self.padis = 0
        self.session = 0x1230

    def discovery(self, request):
        if request.code not in (PADI, PADR):
            return
        tags = [PPPoETag(tag_type=tag.tag_type, tag_value=tag.tag_value) for tag in request.tag_list]
        if request.code == PADI:
            self.padis += 1
            if self.padis > 12:
                tags += [PPPoETag(tag_type=AC_NAME, tag_value=b"peer"), PPPoETag(tag_type=AC_COOKIE, tag_value=COOKIE)]
                yield PPPoED(code=PADO) / PPPoED_Tags(tag_list=tags)
        elif request.code == PADR and any(tag.tag_value == COOKIE for tag in tags):
            self.session += 1
            yield PPPoED(code=PADS, sessionid=self.session) / PPPoED_Tags(tag_list=tags)

    def ppp(self, protocol, packet):
        def control(code, identifier, options):
            return bytes([code, identifier]) + (4 + len(options)).to_bytes(2, "big") + options

        code, identifier, options = packet[0], packet[1], packet[4:]
        chap = self.session == 0x1233
        if protocol == PAP:
            request = PPP_PAP_Request(packet)
            known = (request.username, request.password) == (NAME, PASSWORD)
            yield PAP, PPP_PAP_Response(code=ACK if known else NAK, id=identifier)
        elif protocol == CHAP:
            response = PPP_CHAP_ChallengeResponse(packet)
            proof = hashlib.md5(bytes([identifier]) + PASSWORD + CHALLENGE).digest()
            known = (response.optional_name, response.value) == (NAME, proof)
            yield CHAP, PPP_CHAP(code=3 if known else 4, id=identifier)
        elif protocol == LCP and code == REQUEST:
            yield LCP, control(ACK, identifier, options)
            yield LCP, control(REQUEST, 1, bytes.fromhex("0305c22305" if chap else "0304c023"))
        elif protocol == LCP and code == ACK and chap:
            yield CHAP, PPP_CHAP_ChallengeResponse(code=1, id=7, value=CHALLENGE, optional_name=b"peer")
        elif protocol == IPCP and code == REQUEST:
            yield IPCP, control(ACK if options == GRANTED else NAK, identifier, GRANTED)
            if options == GRANTED:
                yield IPCP, PPP_IPCP(control(REQUEST, 1, bytes.fromhex("0306cb007101")))

    def answer(self, frame):
        if PPPoED in frame:
            yield from self.discovery(frame[PPPoED])
            return
        payload = frame.original[20:20 + frame[PPPoE].len]
        for protocol, packet in self.ppp(int.from_bytes(payload[:2], "big"), payload[2:]):
            yield PPPoE(sessionid=self.session) / (protocol.to_bytes(2, "big") + bytes(packet))


def main():
    wire = socket.socket(socket.AF_PACKET, socket.SOCK_RAW, socket.htons(3))
    wire.bind((TAP, 0))
    capture = PcapWriter("client.pcap", sync=True)
    concentrator = Concentrator()
    print("listening", flush=True)
    while True:
        frame = Ether(wire.recv(2048))
        if frame.type in (0x8863, 0x8864) and frame.src != MAC:
            capture.write(frame)
            for reply in concentrator.answer(frame):
                wire.send(bytes(Ether(src=MAC, dst=frame.src, type=frame.type) / reply))


if __name__ == "__main__":
    main()
