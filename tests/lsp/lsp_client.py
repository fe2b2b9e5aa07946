"""A small client of the language server over pipes, with the standard
library alone: it frames messages, reads the frames back on a thread of
its own (so that neither side waits on a full pipe while the other
writes), keeps the notifications it is sent and waits for the answer to
each request."""

import json
import queue
import subprocess
import threading
import time


class Client:
    def __init__(self, argv, capabilities=None, raw=False):
        """raw: bodies are kept as bytes, with the time their last byte was
        read, and parsed by the caller (read_raw), as a benchmark wants."""
        self.raw = raw
        self.proc = subprocess.Popen(argv, stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        self.next_id = 0
        self.notifications = []
        self.received = queue.Queue()
        threading.Thread(target=self._read_all, daemon=True).start()
        answer = self.request("initialize", {"capabilities": capabilities or {}})
        self.capabilities = answer["result"]["capabilities"]
        self.notify("initialized", {})

    def send(self, message):
        body = json.dumps(message).encode()
        self.proc.stdin.write(b"Content-Length: %d\r\n\r\n" % len(body) + body)
        self.proc.stdin.flush()

    def _read_all(self):
        try:
            while True:
                body = self._read_one()
                self.received.put((body, time.perf_counter()) if self.raw else json.loads(body))
        except (EOFError, ValueError) as e:
            self.received.put(e)

    def read(self, timeout=600):
        message = self._take(timeout)
        return json.loads(message[0]) if self.raw else message

    def read_raw(self, timeout=600):
        return self._take(timeout)

    def _take(self, timeout):
        message = self.received.get(timeout=timeout)
        if isinstance(message, Exception):
            raise message
        return message

    def _read_one(self):
        length = None
        while True:
            line = self.proc.stdout.readline()
            if not line:
                raise EOFError("the server closed its output")
            if line == b"\r\n":
                break
            name, _, value = line.decode("ascii").partition(":")
            if name.strip().lower() == "content-length":
                length = int(value)
        return self.proc.stdout.read(length)

    def notify(self, method, params):
        self.send({"jsonrpc": "2.0", "method": method, "params": params})

    def request(self, method, params):
        self.next_id += 1
        self.send({"jsonrpc": "2.0", "id": self.next_id, "method": method, "params": params})
        while True:
            message = self.read()
            if message.get("id") == self.next_id and "method" not in message:
                return message
            self.notifications.append(message)

    def diagnostics(self, uri):
        """The last diagnostics published for uri, and their version."""
        for m in reversed(self.notifications):
            if m.get("method") == "textDocument/publishDiagnostics" and m["params"]["uri"] == uri:
                return m["params"]
        return None

    def close(self):
        self.request("shutdown", None)
        self.notify("exit", None)
        self.proc.stdin.close()
        status = self.proc.wait(timeout=60)
        self.proc.stdout.close()
        return status
