"""Every method of `aliasclasses --lsp` on the examples and on random
programs, each answer checked against `aliasclasses --json` of the same
input: the diagnostics are the warnings, at the places the document gives
and over the texts they name; a hover names the class of the report; the
highlights and references are exactly the places of the class; the
definition, the symbols, the code lenses and aliasclasses/why agree with
the declarations, the assignments and `--explain A,B`. Each input is
checked once with UTF-8 positions and once with UTF-16 ones.

usage: against_json.py BINARY GENERATOR EXAMPLES_DIR [RANDOM_PROGRAMS]"""

import bisect
import json
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from lsp_client import Client  # noqa: E402

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
    return condition


class Text:
    """A document's bytes, with the tool's lines (ended by \\n) and the
    protocol's (ended by \\n, \\r\\n or \\r), in bytes or UTF-16 units."""

    def __init__(self, data, utf8):
        self.data, self.utf8 = data, utf8
        self.tool_starts = [0] + [i + 1 for i, b in enumerate(data) if b == 0x0A]
        starts, i = [0], 0
        while i < len(data):
            if data[i] == 0x0D and i + 1 < len(data) and data[i + 1] == 0x0A:
                i += 1
            if data[i] in (0x0A, 0x0D):
                starts.append(i + 1)
            i += 1
        self.starts = starts

    def offset_of_tool(self, line, column):
        return self.tool_starts[line - 1] + column - 1

    def position(self, offset):
        line = bisect.bisect_right(self.starts, offset) - 1
        before = self.data[self.starts[line]:offset]
        if self.utf8:
            return {"line": line, "character": len(before)}
        units = before.decode("utf-8").encode("utf-16-le")
        return {"line": line, "character": len(units) // 2}

    def offset(self, position):
        o, units = self.starts[position["line"]], 0
        while units < position["character"]:
            n = 1 if self.data[o] < 0x80 else 2 if self.data[o] < 0xE0 else 3 if self.data[o] < 0xF0 else 4
            units += n if self.utf8 else 2 if n == 4 else 1
            o += n
        if units != position["character"]:
            raise ValueError(position)
        return o

    def text(self, r):
        return self.data[self.offset(r["start"]):self.offset(r["end"])]


def letters(b):
    return re.sub(rb"[^A-Za-z0-9]", b"", b)


def names(covered, text):
    """Whether a range covers a text: from its first character, the text's
    characters in order with what the scanner skips between them; a comment
    between two of its tokens ends the range there, or is taken in."""
    if not covered or covered[:1] != text[:1]:
        return False
    covered = re.sub(rb"/\*.*?(\*/|$)", b"", covered, flags=re.S)
    return text.startswith(letters_and_marks(covered)) or (
        covered[-1:] == text[-1:] and letters(text).startswith(letters(covered)))


def letters_and_marks(b):
    return re.sub(rb"[ \t\r\n_()]", b"", b)


def places(doc):
    """The places: the sides of recorded assignments that name a path."""
    out = []
    for a in doc["assignments"]:
        if not a["recorded"]:
            continue
        for side, left in ((a["left"], True), (a["right"], False)):
            if side["path"] is not None:
                out.append((side, left))
    return out


def check_file(binary, path, utf8):
    data = open(path, "rb").read()
    source = data.decode("utf-8", "replace")
    if source.encode() != data:
        # A document travels in JSON as text: an editor sends the bytes that
        # do not form UTF-8 as U+FFFD, and the command is run on the same.
        data = source.encode()
        path = path + ".as-text.c"
        with open(path, "wb") as f:
            f.write(data)
    name = "%s (%s)" % (os.path.basename(path), "utf-8" if utf8 else "utf-16")
    doc = json.loads(subprocess.run([binary, "--json", path], capture_output=True, check=True).stdout)
    text = Text(data, utf8)
    caps = {"general": {"positionEncodings": ["utf-8", "utf-16"]}} if utf8 else {}
    caps["textDocument"] = {"documentSymbol": {"hierarchicalDocumentSymbolSupport": True}}
    client = Client([binary, "--lsp"], caps)
    check(client.capabilities["positionEncoding"] == ("utf-8" if utf8 else "utf-16"), name + ": encoding")
    uri = "file://" + os.path.abspath(path)
    client.notify("textDocument/didOpen", {"textDocument": {"uri": uri, "languageId": "c", "version": 1, "text": source}})
    symbols = client.request("textDocument/documentSymbol", {"textDocument": {"uri": uri}})["result"]
    published = client.diagnostics(uri)
    check(published is not None and published["version"] == 1, name + ": diagnostics published")
    check_diagnostics(name, doc, text, published["diagnostics"] if published else [])
    check_symbols(name, doc, text, symbols)
    check_places(name, binary, path, doc, text, client, uri)
    check_lenses(name, doc, client, uri)
    check(client.close() == 0, name + ": exit status")
    return True


def check_diagnostics(name, doc, text, diagnostics):
    warnings = doc["warnings"]
    if not check(len(diagnostics) == len(warnings), "%s: %d diagnostics for %d warnings" % (name, len(diagnostics), len(warnings))):
        return
    for w, d in zip(warnings, diagnostics):
        what = "%s: %s at %d:%d" % (name, w["kind"], w["line"], w["column"])
        check(d["code"] == w["kind"] and d["message"] == w["message"], what + ": code and message")
        check(d["severity"] == 2 and d["source"] == "aliasclasses", what + ": severity and source")
        start = text.offset_of_tool(w["line"], w["column"])
        check(d["range"]["start"] == text.position(start), what + ": start")
        named = text.text(d["range"])
        check(len(named) >= 1, what + ": an empty range")
        quoted = re.findall(r"'([^']*)'", w["message"])
        fixed = {"unterminated-comment": b"/*", "stray-comment-end": b"*/", "unterminated-assignment": b"=",
                 "second-assign-in-right-side": b"=", "unterminated-definition": b"struct",
                 "definition-takes-declaration": b"struct"}
        if w["kind"] in fixed:
            check(named == fixed[w["kind"]], "%s: names %r" % (what, named))
        elif w["kind"] == "number-drops-assignment":
            check(named.decode() == quoted[-1], "%s: names %r" % (what, named))
        elif w["kind"] == "structure-not-defined-yet":
            check(named.decode() == quoted[0], "%s: names %r" % (what, named))
        elif w["kind"] in ("relation-not-recorded", "path-leaves-out-tokens") and quoted and quoted[0] != "*":
            # (A "*" relation's path, "*n", does not stand in the text: the
            # range is the base there.)
            # "no relation 'f' from 's' to 's.f': ...", "no relation for 'p->': ...",
            # "left side of 4 tokens merges the path of its last three only, 'r->f'"
            path = quoted[2] if len(quoted) > 2 else quoted[0] if w["kind"] == "relation-not-recorded" else quoted[-1]
            if w["kind"] == "relation-not-recorded" and path.startswith("*"):
                continue
            check(names(named, path.encode()), "%s: names %r for %r" % (what, named, path))


def holds(outer, inner):
    key = lambda p: (p["line"], p["character"])
    return key(outer["start"]) <= key(inner["start"]) and key(inner["end"]) <= key(outer["end"])


def check_symbols(name, doc, text, symbols):
    expected = []
    for s in doc["declarations"]["structures"]:
        expected.append((s["name"] or "(unnamed)", 23, s["line"], s["column"], [(f["name"], f["line"], f["column"]) for f in s["fields"]]))
    for v in doc["declarations"]["variables"]:
        expected.append((v["name"], 13, v["line"], v["column"], None))
    got = []
    for s in symbols:
        start = text.offset(s["range"]["start"])
        kids = None
        if "children" in s:
            kids = []
            for f in s["children"]:
                o = text.offset(f["selectionRange"]["start"])
                kids.append((f["name"], o))
                check(holds(s["range"], f["range"]), name + ": a field within its structure")
        if s["name"] != "(unnamed)":
            check(text.text(s["selectionRange"]) == s["name"].encode(), name + ": a symbol's name at its place")
        check(holds(s["range"], s["selectionRange"]), name + ": a symbol's name within its range")
        got.append((s["name"], s["kind"], start, kids))
    want = [(n, k, text.offset_of_tool(l, c), None if f is None else [(fn, text.offset_of_tool(fl, fc)) for fn, fl, fc in f])
            for n, k, l, c, f in expected]
    check(got == want, name + ": symbols")


def check_places(name, binary, path, doc, text, client, uri):
    paths, classes = doc["paths"], doc["classes"]
    class_of = {}
    for c, entry in enumerate(classes):
        for m in entry["members"]:
            class_of[m] = c
    all_places = places(doc)
    by_class = {}
    for side, left in all_places:
        start = text.position(text.offset_of_tool(side["line"], side["column"]))
        by_class.setdefault(class_of[side["path"]], set()).add((start["line"], start["character"], 3 if left else 2))
    variables = {}
    for v in doc["declarations"]["variables"]:
        variables.setdefault(v["name"], v)
    explained = 0
    for side, left in all_places:
        c = class_of[side["path"]]
        what = "%s: %s at %d:%d" % (name, side["text"], side["line"], side["column"])
        position = text.position(text.offset_of_tool(side["line"], side["column"]))
        params = {"textDocument": {"uri": uri}, "position": position}
        hover = client.request("textDocument/hover", params)["result"]
        if not check(hover is not None, what + ": no hover"):
            continue
        value = hover["contents"]["value"]
        members = classes[c]["members"]
        head = "**`%s`**: class %d of %d %s, representative `%s`" % (
            paths[side["path"]]["text"], c + 1, len(members), "path" if len(members) == 1 else "paths",
            paths[classes[c]["representative"]]["text"])
        check(value.startswith(head), "%s: hover %r, not %r" % (what, value[:120], head))
        covered = text.text(hover["range"])
        check(names(covered, paths[side["path"]]["text"].encode()), "%s: hover range %r" % (what, covered))
        highlights = client.request("textDocument/documentHighlight", params)["result"]
        got = {(h["range"]["start"]["line"], h["range"]["start"]["character"], h["kind"]) for h in highlights}
        check(got == by_class[c] and len(highlights) == len(got), what + ": highlights")
        refs = client.request("textDocument/references", params)["result"]
        got = {(r["range"]["start"]["line"], r["range"]["start"]["character"]) for r in refs}
        check(got == {(l, ch) for l, ch, _ in by_class[c]}, what + ": references")
        check_definition(what, doc, text, variables, paths[side["path"]]["text"], client.request("textDocument/definition", params)["result"])
        if explained < 3 and len(members) > 1:
            explained += check_why(what, binary, path, doc, text, client, uri, side, all_places, class_of)


def check_definition(what, doc, text, variables, path_text, answer):
    base = re.search(r"[A-Za-z0-9]+", path_text)
    v = variables.get(base.group(0)) if base else None
    if v is None:
        check(answer is None, what + ": a definition of an undeclared name")
        return
    target = (v["line"], v["column"])
    field = re.search(r"(?:\.|->)([A-Za-z0-9]+)[^.>]*$", path_text)
    structures = doc["declarations"]["structures"]
    if field and v.get("structure") is not None and v["structure"] < len(structures):
        for f in structures[v["structure"]]["fields"]:
            if f["name"] == field.group(1):
                target = (f["line"], f["column"])
                break
    if check(answer is not None, what + ": no definition"):
        check(text.offset(answer["range"]["start"]) == text.offset_of_tool(*target), what + ": definition")


def check_why(what, binary, path, doc, text, client, uri, side, all_places, class_of):
    other = next((s for s, _ in all_places if class_of[s["path"]] == class_of[side["path"]] and s["path"] != side["path"]), None)
    if other is None:
        return 0
    a = doc["paths"][side["path"]]["text"]
    b = doc["paths"][other["path"]]["text"]
    answer = client.request("aliasclasses/why", {
        "textDocument": {"uri": uri},
        "a": text.position(text.offset_of_tool(side["line"], side["column"])),
        "b": text.position(text.offset_of_tool(other["line"], other["column"]))})["result"]
    expected = subprocess.run([binary, "--explain", a + "," + b, path], capture_output=True, check=True).stdout.decode()
    check(answer["explanation"] == expected, "%s: why %s,%s" % (what, a, b))
    return 1


def check_lenses(name, doc, client, uri):
    lenses = [client.request("codeLens/resolve", lens)["result"]
              for lens in client.request("textDocument/codeLens", {"textDocument": {"uri": uri}})["result"]]
    class_of = {m: c for c, e in enumerate(doc["classes"]) for m in e["members"]}
    expected = ["class %d%s" % (class_of[a["left"]["path"]] + 1, "" if a["join"] is not None else " (one class already)")
                for a in doc["assignments"]
                if a["recorded"] and a["left"]["path"] is not None and a["right"]["path"] is not None]
    check([l["command"]["title"] for l in lenses] == expected, name + ": code lenses")


def main():
    binary, generator, examples = sys.argv[1:4]
    count = int(sys.argv[4]) if len(sys.argv) > 4 else 30
    files = sorted(os.path.join(examples, f) for f in os.listdir(examples) if f.endswith(".c"))
    checked = 0
    with tempfile.TemporaryDirectory() as tmp:
        for seed in range(1, count + 1):
            p = os.path.join(tmp, "random%d.c" % seed)
            with open(p, "wb") as f:
                f.write(subprocess.run([generator, "random", "2K", str(seed)], capture_output=True, check=True).stdout)
            files.append(p)
        for p in files:
            for utf8 in (True, False):
                checked += check_file(binary, p, utf8)
    for f in failures[:40]:
        print("FAIL", f)
    print("%d inputs checked, %d failures" % (checked, len(failures)))
    sys.exit(1 if failures or checked == 0 else 0)


main()
