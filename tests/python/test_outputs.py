"""Every output of the module is the command's, byte for byte, on the
examples and on 200 random programs of the benchmark's generator; and the
values the module gives agree with the command's JSON document."""
import json
import os
import subprocess

import pytest

import aliasclasses
from conftest import EXAMPLES, GEN, as_bytes, command

RANDOM_PROGRAMS = 200


def programs():
    cases = sorted(f for f in os.listdir(EXAMPLES) if f.endswith(".c"))
    return [("example", f) for f in cases] + [("random", s) for s in range(RANDOM_PROGRAMS)]


@pytest.fixture
def program(request, tmp_path):
    kind, which = request.param
    if kind == "example":
        return os.path.join(EXAMPLES, which)
    path = tmp_path / ("random%d.c" % which)
    path.write_bytes(subprocess.run([GEN, "random", "2K", str(which)], capture_output=True,
                                    check=True).stdout)
    return str(path)


@pytest.mark.parametrize("program", programs(), indirect=True, ids=lambda p: "%s-%s" % p)
def test_outputs_are_the_commands(program):
    with open(program, "rb") as f:
        r = aliasclasses.analyse(f.read(), name=program)
    report, warnings = command("-W", program)
    assert as_bytes(r.report()) == report
    assert as_bytes(r.warning_lines()) == warnings
    for option, output in (("--json", r.to_json), ("--dot", r.to_dot), ("--html", r.to_html)):
        assert as_bytes(output()) == command(option, program)[0], option
    # The explanations of the first and last paths, together and alone.
    if r.paths:
        a, b = r.paths[0], r.paths[-1]
        for query, answer in (([a, b], r.explain(a, b)), ([b], r.explain(b))):
            argument = b",".join(as_bytes(q) for q in query)
            assert as_bytes(answer) == command(b"--explain", argument, program)[0], query

    # The values, against the document's.
    document = json.loads(command("--json", program)[0])
    paths = [as_bytes(p) for p in r.paths]
    assert len(paths) == len(document["paths"])
    assert [[paths[m] for m in c["members"]] for c in document["classes"]] == \
        [[as_bytes(p) for p in c] for c in r.classes]
    assert [(w.kind, w.line, w.column, w.message) for w in r.warnings] == \
        [(w["kind"], w["line"], w["column"], w["message"]) for w in document["warnings"]]
    for k, members in enumerate(r.classes):
        assert {r.class_of(p) for p in members} == {k}


@pytest.mark.parametrize("keep", [0, aliasclasses.Keep.JOINS, aliasclasses.Keep.ALL])
def test_what_is_kept_leaves_the_report_and_classes_as_they_are(keep):
    with open(os.path.join(EXAMPLES, "overview.c"), "rb") as f:
        source = f.read()
    r = aliasclasses.analyse(source, keep=keep)
    with open(os.path.join(EXAMPLES, "overview.expected"), "rb") as f:
        assert as_bytes(r.report()) == f.read()
    assert r.classes[0] == ["p", "&x", "q"]
