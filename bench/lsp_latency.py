"""The language server's time from didChange to publishDiagnostics, on the
benchmark's realistic mix at 10 KB, 1 MB and 16 MB (the sizes by --sizes),
against the command's own time on the same input: the report alone, and
-W --json, which keeps what the server keeps; and a hover sent right
after a change, which the server answers from the changed text. Each
figure is the best of --repeat runs; a change sends the whole text (full
sync), whose version the publication must carry; and a keystroke, a change
of two ranges (a space typed on the last line and taken out again).

usage: python3 bench/lsp_latency.py [--tool build/aliasclasses]
       [--gen build/bench/aliasclasses-gen] [--sizes 10K,1M,16M] [--repeat 5]"""

import json
import time

from lsp_bench import arguments, best_time, mix_documents, start_server


def change_time(client, uri, text, version, keystroke=False):
    """From the first byte of the change sent to the last byte of its
    publication read; the message is framed before the clock starts, and
    parsed after it stops. The change sends the whole text, or with
    `keystroke` one space typed at the start of the last line and taken
    out again (two ranges), which leaves the text as it was."""
    change = [{"text": text}]
    if keystroke:
        last = text.count("\n")
        at = {"line": last, "character": 0}
        change = [{"range": {"start": at, "end": at}, "text": " "},
                  {"range": {"start": at, "end": {"line": last, "character": 1}}, "text": ""}]
    body = json.dumps({"jsonrpc": "2.0", "method": "textDocument/didChange",
                       "params": {"textDocument": {"uri": uri, "version": version},
                                  "contentChanges": change}}).encode()
    message = b"Content-Length: %d\r\n\r\n" % len(body) + body
    start = time.perf_counter()
    client.proc.stdin.write(message)
    client.proc.stdin.flush()
    while True:
        raw, at = client.read_raw()
        if b"publishDiagnostics" in raw[:100]:
            m = json.loads(raw)
            if m["params"].get("version") == version:
                return at - start, len(m["params"]["diagnostics"])


def hover_time(client, uri, text, version):
    """From the first byte of a change to the last byte of the answer to
    the hover sent right after it."""
    change = json.dumps({"jsonrpc": "2.0", "method": "textDocument/didChange",
                         "params": {"textDocument": {"uri": uri, "version": version},
                                    "contentChanges": [{"text": text}]}}).encode()
    client.next_id += 1
    hover = json.dumps({"jsonrpc": "2.0", "id": client.next_id, "method": "textDocument/hover",
                        "params": {"textDocument": {"uri": uri}, "position": {"line": 0, "character": 0}}}).encode()
    message = b"".join(b"Content-Length: %d\r\n\r\n" % len(b) + b for b in (change, hover))
    marker = b'"id":%d,' % client.next_id
    start = time.perf_counter()
    client.proc.stdin.write(message)
    client.proc.stdin.flush()
    while True:
        raw, at = client.read_raw()
        if marker in raw[:64]:
            return at - start


def main():
    args = arguments("10K,1M,16M", 5)
    print("| input (mix) | didChange to publishDiagnostics | diagnostics | command, report | command, -W | command, -W --json | server / -W | hover after didChange | hover / report | keystroke to publishDiagnostics | keystroke / -W |")
    print("| --- | --- | --- | --- | --- | --- | --- | --- | --- | --- | --- |")
    for size, path, text in mix_documents(args):
        report = best_time([args.tool, path], args.repeat)
        warnings = best_time([args.tool, "-W", path], args.repeat)
        full = best_time([args.tool, "-W", "--json", path], args.repeat)
        client = start_server(args.tool)
        uri = "file://" + path
        client.notify("textDocument/didOpen", {"textDocument": {"uri": uri, "languageId": "c", "version": 0, "text": text}})
        best, count = None, 0
        for version in range(1, args.repeat + 1):
            elapsed, count = change_time(client, uri, text, version)
            best = elapsed if best is None else min(best, elapsed)
        hover = min(hover_time(client, uri, text, args.repeat + 1 + k) for k in range(args.repeat))
        keystroke = min(change_time(client, uri, text, 2 * args.repeat + 1 + k, True)[0]
                        for k in range(args.repeat))
        client.close()
        print("| %s | %.1f ms | %d | %.1f ms | %.1f ms | %.1f ms | %.2f | %.1f ms | %.2f | %.1f ms | %.2f |" % (
            size, best * 1e3, count, report * 1e3, warnings * 1e3, full * 1e3, best / warnings,
            hover * 1e3, hover / report, keystroke * 1e3, keystroke / warnings))


main()
