"""A client for QEMU's machine protocol."""

import json
import socket


class QmpError(Exception):
    pass


class Qmp:
    def __init__(self, path):
        with socket.socket(socket.AF_UNIX) as connection:
            connection.settimeout(60)
            connection.connect(str(path))
            self._stream = connection.makefile("rw")
        self.events = []  # the names of the events that have come so far
        self._receive()
        self.execute("qmp_capabilities")

    def close(self):
        self._stream.close()

    def execute(self, command, **arguments):
        print(json.dumps({"execute": command, "arguments": arguments}), file=self._stream, flush=True)
        while "event" in (message := self._receive()):
            self.events.append(message["event"])
        if "error" in message:
            raise QmpError(f"{command}: {message['error']['desc']}")
        return message["return"]

    def _receive(self):
        line = self._stream.readline()
        if not line:
            raise ConnectionError("QEMU closed the connection")
        return json.loads(line)
