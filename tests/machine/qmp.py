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
            # A text stream that both reads and writes drops what it has read ahead at each write, and an event that
            # comes in one read with a reply would be lost; so each way has a stream of its own.
            self._reader = connection.makefile("r")
            self._writer = connection.makefile("w")
        self.events = []  # the names of the events that have come so far
        self._receive()
        self.execute("qmp_capabilities")

    def close(self):
        self._reader.close()
        self._writer.close()

    def execute(self, command, **arguments):
        print(json.dumps({"execute": command, "arguments": arguments}), file=self._writer, flush=True)
        while "event" in (message := self._receive()):
            self.events.append(message["event"])
        if "error" in message:
            raise QmpError(f"{command}: {message['error']['desc']}")
        return message["return"]

    def _receive(self):
        line = self._reader.readline()
        if not line:
            raise ConnectionError("QEMU closed the connection")
        return json.loads(line)
