"""The client of QEMU's machine protocol keeps every event, however the socket splits what QEMU sends."""

import socket
import threading

from qmp import Qmp


def serve(path, sends):
    """Answers each command that comes with the next of `sends`, all of it in one write, after a greeting."""
    server = socket.socket(socket.AF_UNIX)
    server.bind(str(path))
    server.listen()

    def run():
        connection, _ = server.accept()
        with connection, connection.makefile("r") as commands:
            connection.sendall(b'{"QMP": {}}\n')
            for send in sends:
                commands.readline()
                connection.sendall(send)

    thread = threading.Thread(target=run, daemon=True)
    thread.start()
    return server, thread


def test_an_event_that_comes_in_one_write_with_a_reply_is_kept(tmp_path):
    sends = [b'{"return": {}}\n', b'{"return": {}}\n{"event": "RESET"}\n', b'{"return": 1}\n', b'{"return": 2}\n']
    server, thread = serve(tmp_path / "qmp.sock", sends)
    with server:
        qmp = Qmp(tmp_path / "qmp.sock")
        assert qmp.execute("query-status") == {}
        assert qmp.execute("query-status") == 1
        assert qmp.events == ["RESET"]
        assert qmp.execute("query-status") == 2
        qmp.close()
        thread.join()
