#!/usr/bin/env python3
"""Compares the language servers of two builds byte for byte: runs one
session on each FILE with each build's --lsp, in UTF-8 and in UTF-16
positions, and compares every message the servers send. A session opens
the file, pulls its diagnostics, asks for its lenses, resolves the first
and last three, and at each of them asks for the hover, the highlights,
the definition and the references; then the symbols, an incremental
change at line 4, and a hover and the highlights on the changed text.
Prints one line per file and encoding; exits with 0 only when every
session is the same.

usage: python3 tools/compare-servers.py OLD_BINARY NEW_BINARY FILE..."""

import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "lsp"))
from lsp_client import Client  # noqa: E402


def session(tool, path, encoding):
    """Every message body the server sent, in order."""
    with open(path, "rb") as f:
        text = f.read().decode("utf-8", "replace")
    client = Client([tool, "--lsp"], {"general": {"positionEncodings": [encoding]}}, raw=True)
    uri = "file://" + os.path.abspath(path)
    doc = {"uri": uri}
    sent = []

    def request(method, params):
        client.next_id += 1
        client.send({"jsonrpc": "2.0", "id": client.next_id, "method": method, "params": params})
        marker = b'"id":%d' % client.next_id
        while True:
            raw, _ = client.read_raw()
            sent.append(raw)
            if marker in raw and b'"method"' not in raw[:40]:
                return json.loads(raw)

    client.notify("textDocument/didOpen", {"textDocument": {"uri": uri, "languageId": "c", "version": 1, "text": text}})
    request("textDocument/diagnostic", {"textDocument": doc})
    lenses = request("textDocument/codeLens", {"textDocument": doc}).get("result") or []
    for lens in lenses[:3] + lenses[-3:]:
        request("codeLens/resolve", lens)
        at = {"textDocument": doc, "position": lens["range"]["start"]}
        request("textDocument/hover", at)
        request("textDocument/documentHighlight", at)
        request("textDocument/definition", at)
        request("textDocument/references", dict(at, context={"includeDeclaration": True}))
    request("textDocument/documentSymbol", {"textDocument": doc})
    start = {"line": 3, "character": 0}
    client.notify("textDocument/didChange", {"textDocument": {"uri": uri, "version": 2},
                                             "contentChanges": [{"range": {"start": start, "end": start},
                                                                 "text": "zz = *qq;\n"}]})
    request("textDocument/hover", {"textDocument": doc, "position": {"line": 3, "character": 6}})
    request("textDocument/documentHighlight", {"textDocument": doc, "position": start})
    client.close()
    return sent


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    old, new, files = sys.argv[1], sys.argv[2], sys.argv[3:]
    same = True
    for path in files:
        for encoding in ("utf-8", "utf-16"):
            a, b = session(old, path, encoding), session(new, path, encoding)
            verdict = "same" if a == b else "DIFFERENT"
            same = same and a == b
            print("%s %s: %d messages, %d bytes: %s" % (path, encoding, len(b), sum(map(len, b)), verdict))
            if a != b:
                for k, (x, y) in enumerate(zip(a, b)):
                    if x != y:
                        print("  message %d differs:\n  old %s\n  new %s" % (k, x[:300], y[:300]))
                        break
    sys.exit(0 if same else 1)


main()
