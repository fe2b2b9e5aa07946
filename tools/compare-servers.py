#!/usr/bin/env python3
"""Compares the language servers of two builds byte for byte: runs one
session on each FILE with each build's --lsp, in UTF-8 and in UTF-16
positions, and compares every message the servers send. A session opens
the file, pulls its diagnostics, asks for its lenses, resolves the first
and last three, and at each of them asks for the hover, the highlights,
the definition and the references; then the symbols, an incremental
change at line 4, and a hover and the highlights on the changed text.
Then, for each build, a session of the protocol's corners, sent at once:
ids of every JSON type, errors of every kind, a lens's data given back
with members of its own, flat and nested symbols, plain-text hover, the
older offsetEncoding, few diagnostics, a document closed, shutdown.
Prints one line per file and encoding and one per corner session; exits
with 0 only when every session is the same.

usage: python3 tools/compare-servers.py OLD_BINARY NEW_BINARY FILE..."""

import json
import os
import subprocess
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

# The corners: a small program with a structure, odd bytes and warnings,
# sent with every kind of request and of mistake a client can make, under
# three sets of capabilities.
TEXT = ('struct node { int *f; struct node *next; };\n'
        'struct node n, *p; int *q, *r, x;\n'
        'p = &n;\nq = p->f;\nr = q;\n*r = x;\n'
        'x = "quote \\" back \\\\ tab \t é € \U0001F600 \u202e";\n'
        'q = r = ;\n\x01 = q;\n')

def frame(message, raw=None):
    body = raw if raw is not None else json.dumps(message, ensure_ascii=False).encode()
    return b"Content-Length: %d\r\n\r\n" % len(body) + body

def corners_input(capabilities, options):
    uri = "file:///tmp/c\u00e9 \"odd\".c"
    doc = {"uri": uri}
    out = [frame({"jsonrpc": "2.0", "id": 0, "method": "textDocument/hover", "params": {}})]
    out.append(frame({"jsonrpc": "2.0", "id": "init", "method": "initialize",
                      "params": {"capabilities": capabilities, "initializationOptions": options}}))
    out.append(frame({"jsonrpc": "2.0", "method": "initialized", "params": {}}))
    out.append(frame({"jsonrpc": "2.0", "method": "textDocument/didOpen",
                      "params": {"textDocument": {"uri": uri, "languageId": "c", "version": -3, "text": TEXT}}}))
    at = lambda line, ch: {"textDocument": doc, "position": {"line": line, "character": ch}}
    reqs = [
        (1.5, "textDocument/diagnostic", {"textDocument": doc}),
        (1e3, "textDocument/codeLens", {"textDocument": doc}),
        (-7, "textDocument/codeLens", {"textDocument": doc, "range": {"start": {"line": 3, "character": 0}, "end": {"line": 4, "character": 0}}}),
        ("s", "codeLens/resolve", {"range": {}, "data": {"uri": uri, "version": -3, "lens": 1, "extra": [1.25, None, True, {"b": 1, "a": "\u00e9\n"}]}}),
        (4, "codeLens/resolve", {"data": {"uri": uri, "version": 9, "lens": 1}}),
        (5, "codeLens/resolve", {"data": {"uri": uri, "version": -3, "lens": 0}}),
        (6, "textDocument/hover", at(3, 0)),
        (7, "textDocument/hover", at(0, 0)),
        (8, "textDocument/documentHighlight", at(4, 4)),
        (9, "textDocument/definition", at(3, 5)),
        (10, "textDocument/definition", at(2, 0)),
        (11, "textDocument/references", dict(at(4, 0), context={"includeDeclaration": True})),
        (12, "textDocument/references", dict(at(4, 0), context={"includeDeclaration": False})),
        (13, "textDocument/documentSymbol", {"textDocument": doc}),
        (14, "workspace/executeCommand", {"command": "aliasclasses.why", "arguments": [uri, -3, 0, 1]}),
        (15, "workspace/executeCommand", {"command": "nope", "arguments": []}),
        (16, "aliasclasses/why", {"textDocument": doc, "a": {"line": 3, "character": 0}, "b": {"line": 4, "character": 4}}),
        (17, "aliasclasses/why", {"textDocument": doc, "a": {"line": 3, "character": 0}}),
        (18, "textDocument/hover", {"textDocument": doc, "position": {"line": 1.9, "character": 0}}),
        (19, "no/such", {}),
        (None, "textDocument/hover", at(3, 0)),
        ({"x": 1}, "textDocument/hover", at(3, 0)),
    ]
    for id_, method, params in reqs:
        out.append(frame({"jsonrpc": "2.0", "id": id_, "method": method, "params": params}))
    out.append(frame({"jsonrpc": "2.0", "method": "textDocument/didChange", "params": {"textDocument": {"uri": uri, "version": 2}, "contentChanges": "x"}}))
    out.append(frame(None, raw=b'{"jsonrpc":"2.0","id":20,"method":"textDocument/hover","params":{"textDocument":{"uri":"' + uri.encode() + b'"},"position":{"line":3,"character":0}}, "x": "\\ud800"}'))
    out.append(frame(None, raw=b'{not json'))
    out.append(frame({"jsonrpc": "2.0", "id": 21, "result": 1}))
    out.append(frame({"jsonrpc": "2.0", "id": 22}))
    out.append(frame({"jsonrpc": "2.0", "method": "textDocument/didClose", "params": {"textDocument": doc}}))
    out.append(frame({"jsonrpc": "2.0", "id": 23, "method": "shutdown"}))
    out.append(frame({"jsonrpc": "2.0", "id": 24, "method": "textDocument/hover", "params": at(3, 0)}))
    out.append(frame({"jsonrpc": "2.0", "method": "exit"}))
    return b"".join(out)

CORNER_SESSIONS = [
    ({"general": {"positionEncodings": ["utf-16"]}}, {}),
    ({"offsetEncoding": ["utf-32"], "textDocument": {"hover": {"contentFormat": ["plaintext"]},
      "documentSymbol": {"hierarchicalDocumentSymbolSupport": True}}}, {"maxDiagnostics": 1}),
    ({"general": {"positionEncodings": ["utf-8"]}}, {"maxDiagnostics": 0}),
]

def corners(tool, data):
    """The status, output and messages of a server given all of `data` at once."""
    p = subprocess.run([tool, "--lsp"], input=data, capture_output=True, timeout=60)
    return p.returncode, p.stdout, p.stderr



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
    for k, (capabilities, options) in enumerate(CORNER_SESSIONS):
        data = corners_input(capabilities, options)
        a, b = corners(old, data), corners(new, data)
        same = same and a == b
        print("corners %d: %d bytes, status %d: %s" % (k, len(b[1]), b[0], "same" if a == b else "DIFFERENT"))
        if a != b:
            for x, y in zip(a[1].split(b"Content-Length"), b[1].split(b"Content-Length")):
                if x != y:
                    print("  old %s\n  new %s" % (x[:300], y[:300]))
                    break
    sys.exit(0 if same else 1)


main()
