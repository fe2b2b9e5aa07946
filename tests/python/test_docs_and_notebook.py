"""The first program of docs/python.md prints what the page says it
prints, and the example notebook runs in a kernel (nbclient, ipykernel)
and shows each result as the module gives it."""
import ast
import json
import os
import re
import subprocess
import sys

import pytest

import aliasclasses
from conftest import EXAMPLES

SOURCE = os.environ.get("ALIASCLASSES_SOURCE", os.path.join(EXAMPLES, os.pardir))


def module_path_env(**more):
    env = dict(os.environ, **more)
    env["PYTHONPATH"] = os.path.dirname(aliasclasses.__file__) + os.pathsep + env.get("PYTHONPATH", "")
    return env


def test_the_first_program_prints_what_the_page_shows():
    with open(os.path.join(SOURCE, "docs", "python.md")) as f:
        page = f.read()
    program, printed = re.search(r"```python\n(.*?)```\s*prints\s*```text\n(.*?)```", page, re.S).groups()
    assert len(program.splitlines()) <= 15
    done = subprocess.run([sys.executable, "-c", program], capture_output=True, text=True,
                          env=module_path_env(), check=True)
    assert done.stdout == printed


@pytest.fixture
def kernel(tmp_path):
    """A kernel of this Python: a kernel description of its own, so that
    neither another python3 on PATH nor one of the user's is taken."""
    pytest.importorskip("nbclient", reason="python3-nbclient is not installed")
    pytest.importorskip("ipykernel", reason="python3-ipykernel is not installed")
    kernel_dir = tmp_path / "kernels" / "aliasclasses-test"
    kernel_dir.mkdir(parents=True)
    (kernel_dir / "kernel.json").write_text(json.dumps({
        "argv": [sys.executable, "-m", "ipykernel_launcher", "-f", "{connection_file}"],
        "display_name": "Python 3", "language": "python"}))
    return {"JUPYTER_PATH": str(tmp_path), "JUPYTER_RUNTIME_DIR": str(tmp_path / "runtime"),
            "IPYTHONDIR": str(tmp_path / "ipython"), "JUPYTER_PLATFORM_DIRS": "1"}


def test_the_notebook_shows_the_coloured_source_and_the_page(kernel, monkeypatch):
    import nbclient
    import nbformat
    for name, value in module_path_env(**kernel).items():
        monkeypatch.setenv(name, value)
    nb = nbformat.read(os.path.join(SOURCE, "examples", "notebook.ipynb"), as_version=4)
    nbclient.NotebookClient(nb, kernel_name="aliasclasses-test", timeout=120,
                            resources={"metadata": {"path": EXAMPLES}}).execute()
    outputs = [c.outputs for c in nb.cells if c.cell_type == "code"]
    assert all(o.output_type == "execute_result" for cell in outputs for o in cell)

    with open(os.path.join(EXAMPLES, "overview.c")) as f:
        r = aliasclasses.analyse(f.read(), name="overview.c")
    shown = outputs[0][0].data
    assert shown["text/html"] == r._repr_html_()
    assert 'srcdoc="&lt;!DOCTYPE html&gt;' in shown["text/html"]
    assert '<span title="class 2" style="color:#b34800' in shown["text/html"]
    # IPython breaks a long value over lines.
    assert ast.literal_eval(outputs[1][0].data["text/plain"]) == (r.classes, 1)
    assert outputs[2][0].data["text/plain"].split() == repr(r.why("x", "y")).split()
    assert "carried from join 2" in outputs[2][0].data["text/plain"]
