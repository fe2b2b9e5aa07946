"""The language server's large answers: on the benchmark's mix at each size
(16 MB by default), the time and the bytes of codeLens, documentHighlight,
references, documentSymbol and the pulled diagnostics, against the
command's bare report on the same file, and the server's memory (resident
and peak) after the document is analysed and after each answer, once the
server has given back what the answer took.

usage: python3 bench/lsp_answers.py [--tool build/aliasclasses]
       [--gen build/bench/aliasclasses-gen] [--sizes 16M] [--repeat 3]"""

import json
import time

from lsp_bench import arguments, best_time, mix_documents, start_server


def memory(pid):
    """The resident and the peak resident memory of a process, in MB."""
    fields = {}
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            name, _, value = line.partition(":")
            fields[name] = value.split()
    return int(fields["VmRSS"][0]) / 1024, int(fields["VmHWM"][0]) / 1024


def timed(client, method, params):
    """The time from the request's first byte written to its answer's last
    byte read, and the answer's bytes."""
    client.next_id += 1
    client.send({"jsonrpc": "2.0", "id": client.next_id, "method": method, "params": params})
    start = time.perf_counter()
    marker = b'"id":%d,' % client.next_id
    while True:
        raw, at = client.read_raw()
        if marker in raw[:64]:
            return at - start, raw


def settled(client):
    """The server's memory once it has given back what its last answer
    took: it answers in order, so by the answer to a request of no method
    (an error, which costs nothing) the one before has gone."""
    client.next_id += 1
    client.send({"jsonrpc": "2.0", "id": client.next_id, "method": "aliasclasses/none", "params": {}})
    marker = b'"id":%d,' % client.next_id
    while marker not in client.read_raw()[0]:
        pass
    return memory(client.proc.pid)


def main():
    args = arguments("16M", 3)
    print("| input (mix) | answer | time | bytes | / report | server after (RSS, peak) |")
    print("| --- | --- | --- | --- | --- | --- |")
    for size, path, text in mix_documents(args):
        report = best_time([args.tool, path], args.repeat)
        client = start_server(args.tool)
        uri = "file://" + path
        doc = {"uri": uri}
        client.notify("textDocument/didOpen", {"textDocument": {"uri": uri, "languageId": "c", "version": 1, "text": text}})
        elapsed, raw = timed(client, "textDocument/diagnostic", {"textDocument": doc})
        rss = settled(client)
        print("| %s | open and pull diagnostics | %.0f ms | %d | %.2f | %.0f MB, %.0f MB |" % (
            size, elapsed * 1e3, len(raw), elapsed / report, rss[0], rss[1]))
        _, raw = timed(client, "textDocument/codeLens", {"textDocument": doc})
        first = raw.index(b'"start":')
        start = raw[first + 8:raw.index(b"}", first) + 1].decode()
        at = {"textDocument": doc, "position": json.loads(start)}
        for method, params in [
                ("textDocument/codeLens", {"textDocument": doc}),
                ("textDocument/documentHighlight", at),
                ("textDocument/references", dict(at, context={"includeDeclaration": True})),
                ("textDocument/documentSymbol", {"textDocument": doc})]:
            best, raw = None, b""
            for _ in range(args.repeat):
                elapsed, raw = timed(client, method, params)
                best = elapsed if best is None else min(best, elapsed)
            rss = settled(client)
            print("| %s | %s | %.0f ms | %d | %.2f | %.0f MB, %.0f MB |" % (
                size, method, best * 1e3, len(raw), best / report, rss[0], rss[1]))
        print("| %s | the command's bare report | %.0f ms | | 1.00 | |" % (size, report * 1e3))
        client.close()


main()
