"""The module's values and errors: why() against the explanation it
stands for, the warnings' places, every accessor asked for what was not
kept, and the view a notebook shows."""
import html
import html.parser
import os
import re
import threading

import pytest

import aliasclasses
from aliasclasses import Keep
from conftest import EXAMPLES


def test_why_climbs_from_one_path_to_the_other(overview):
    steps = overview.why("x", "y")
    assert [(s.from_path, s.to_path, s.join) for s in steps] == [("x", "*q", 3), ("*q", "y", 4)]
    carried, assigned = steps
    assert (carried.carried_from, carried.along, carried.assignment, carried.line) == \
        (2, "*", None, None)
    assert (assigned.assignment, assigned.line, assigned.carried_from) == ("*q = y", 6, None)
    # The line named holds the assignment.
    with open(os.path.join(EXAMPLES, "overview.c")) as f:
        assert "*q = y" in f.read().splitlines()[assigned.line - 1]
    # The same steps as the explanation's, both ways.
    for a, b in (("x", "y"), ("y", "x"), ("t.b", "s.b"), ("p", "q")):
        told = re.findall(r"^  '(.*?)' - '(.*?)': join (\d+)", overview.explain(a, b), re.M)
        assert [(s.from_path, s.to_path, str(s.join)) for s in overview.why(a, b)] == told


def test_a_carried_step_leads_back_to_an_assignment(overview):
    # As the explanation tells it: join 3 was carried from join 2, 'q = p' at line 5.
    step = overview.why("x", "y")[0]
    earlier = overview.join(step.carried_from)
    assert (earlier.from_path, earlier.to_path, earlier.join) == ("q", "p", 2)
    assert (earlier.assignment, earlier.line, earlier.carried_from) == ("q = p", 5, None)
    assert "join 2: 'q' - 'p', assignment 'q = p' at line 5" in overview.explain("x", "y")
    joins = [overview.join(n) for n in range(1, 8)]
    assert all((j.assignment is None) != (j.carried_from is None) for j in joins)
    for number in (0, 8):
        with pytest.raises(IndexError, match="the joins are 1 to 7"):
            overview.join(number)


def test_why_of_paths_not_joined(overview):
    assert overview.why("p", "p") == []
    assert overview.why("p", "y") is None


def test_warnings_point_at_their_text():
    with open(os.path.join(EXAMPLES, "warnings.c"), "rb") as f:
        source = f.read()
    r = aliasclasses.analyse(source, name="warnings.c")
    lines = source.split(b"\n")
    dropped = [w for w in r.warnings if w.kind == "number-drops-assignment"]
    assert [(w.line, w.column) for w in dropped][:2] == [(9, 5), (10, 7)]
    for w in dropped:
        number = re.search(r"holds the number '(\w+)'", w.message).group(1)
        assert lines[w.line - 1][w.column - 1:].decode().find(number) >= 0


# Each accessor and the flags it needs, asked of a result that keeps none.
NEEDS = [
    ("why", lambda r: r.why("p", "q"), ["CHAINS", "RECORD_LINES", "RELATIONS"]),
    ("join", lambda r: r.join(1), ["JOINS", "RECORD_LINES", "RELATIONS"]),
    ("warnings", lambda r: r.warnings, ["WARNINGS"]),
    ("to_json", lambda r: r.to_json(), ["DECLARATIONS", "RELATIONS", "ASSIGNMENTS", "WARNINGS"]),
    ("to_dot", lambda r: r.to_dot(), ["RELATIONS"]),
    ("to_html", lambda r: r.to_html(), ["ASSIGNMENTS", "CHAINS"]),
    ("warning_lines", lambda r: r.warning_lines(), ["WARNINGS"]),
    ("explain", lambda r: r.explain("p"), ["CHAINS"]),
    ("_repr_html_", lambda r: r._repr_html_(), ["ASSIGNMENTS"]),
]


@pytest.mark.parametrize("call,ask,flags", NEEDS, ids=[n[0] for n in NEEDS])
def test_asking_for_what_was_not_kept_names_the_call_and_the_flags(call, ask, flags):
    bare = aliasclasses.analyse("int x, *p, *q; p = &x; q = p;", keep=0)
    with pytest.raises(aliasclasses.NotKept) as e:
        ask(bare)
    assert isinstance(e.value, LookupError)
    assert str(e.value).startswith("Result.%s needs " % call)
    for flag in flags:
        assert "Keep." + flag in str(e.value)
    # With the flags named, the call answers.
    kept = aliasclasses.analyse("int x, *p, *q; p = &x; q = p;", keep=Keep.ALL)
    ask(kept)


@pytest.mark.parametrize("call,error,words", [
    (lambda: aliasclasses.analyse("p = q;").class_of("zz"), KeyError, "'zz' is no path"),
    (lambda: aliasclasses.analyse("p = q;").why("p", "zz"), KeyError, "'zz' is no path"),
    (lambda: aliasclasses.analyse("p = q;", keep=1 << 8), ValueError, "bits no Keep flag names"),
    (lambda: aliasclasses.analyse(12), TypeError, "analyse()"),
    (lambda: aliasclasses.analyse("p = q;").explain(None), TypeError, "explain()"),
])
def test_errors_are_python_exceptions(call, error, words):
    with pytest.raises(error) as e:
        call()
    assert words in str(e.value)


def test_source_as_str_and_as_bytes_are_read_alike():
    text = "int *p, x; /* é */ p = &x;\n"
    assert aliasclasses.analyse(text).to_json() == aliasclasses.analyse(text.encode()).to_json()
    # A byte that is no UTF-8 is worded as the JSON document words it.
    r = aliasclasses.analyse(b"int *p, x;\xff p = &x;\n")
    assert r.warnings[0].message.endswith("'\\xFF': those bytes are skipped")


def test_results_of_many_threads_are_each_their_own():
    sources = ["int x%d, *p%d; p%d = &x%d;" % (i, i, i, i) for i in range(8)]
    results = [None] * len(sources)

    def run(i):
        results[i] = aliasclasses.analyse(sources[i] * 2000)

    threads = [threading.Thread(target=run, args=(i,)) for i in range(len(sources))]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    for i, r in enumerate(results):
        assert r.classes == [["p%d" % i, "&x%d" % i], ["x%d" % i]]


class Page(html.parser.HTMLParser):
    """The marked places of the view's static source, and its frame's page."""

    def __init__(self):
        super().__init__()
        self.marks, self.srcdoc, self.sandbox, self._title, self.scripts = [], None, None, None, 0

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == "span" and "title" in a:
            self._title = a["title"]
            self.marks.append([a["title"], a["style"], ""])
        if tag == "iframe":
            self.srcdoc, self.sandbox = a["srcdoc"], a["sandbox"]
        self.scripts += tag == "script"

    def handle_endtag(self, tag):
        if tag == "span":
            self._title = None

    def handle_data(self, data):
        if self._title:
            self.marks[-1][2] += data


def test_a_result_shows_itself_as_the_coloured_source_and_the_page(overview):
    view = Page()
    view.feed(overview._repr_html_())
    assert view.scripts == 0  # the script runs in the frame alone
    assert view.srcdoc == overview.to_html()
    assert view.sandbox == "allow-scripts"
    # Each place is marked with its class, and a class's places share a style.
    shown = [(title, text) for title, _, text in view.marks]
    assert shown == [("class 1", "p"), ("class 1", "&x"), ("class 1", "q"), ("class 1", "p"),
                     ("class 2", "*q"), ("class 2", "y"), ("class 3", "t"), ("class 3", "s")]
    for title, style, text in view.marks:
        assert overview.classes[int(title.split()[1]) - 1].count(text) == 1
    styles = {title: {s for t, s, _ in view.marks if t == title} for title, _, _ in view.marks}
    assert all(len(s) == 1 for s in styles.values())
    assert len({next(iter(s)) for s in styles.values()}) == 3


def test_the_view_escapes_the_source():
    r = aliasclasses.analyse('int *p, x; /* <b>"&"</b> */ p = &x;', name='a"b<c>.c')
    view = r._repr_html_()
    assert "<b>" not in view and "&lt;b&gt;&quot;&amp;&quot;&lt;/b&gt;" in view
    assert 'title="aliasclasses a&quot;b&lt;c&gt;.c"' in view
    parsed = Page()
    parsed.feed(view)
    assert parsed.srcdoc == r.to_html()
    assert [text for _, _, text in parsed.marks] == ["p", "&x"]
