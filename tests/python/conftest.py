"""What the module's tests share: the module from the build, the command and
the generator beside it (ALIASCLASSES_BINARY, ALIASCLASSES_GEN), and the
examples (ALIASCLASSES_EXAMPLES)."""
import os
import subprocess

import pytest

import aliasclasses


BINARY = os.environ.get("ALIASCLASSES_BINARY", "")
GEN = os.environ.get("ALIASCLASSES_GEN", "")
EXAMPLES = os.environ.get("ALIASCLASSES_EXAMPLES", "")


def command(*args):
    """The command's standard output and error, as bytes."""
    done = subprocess.run([BINARY, *args], capture_output=True, check=False)
    return done.stdout, done.stderr


def as_bytes(text):
    """The bytes a text of the module stands for."""
    return text.encode("utf-8", "surrogateescape")


@pytest.fixture
def overview():
    with open(os.path.join(EXAMPLES, "overview.c"), "rb") as f:
        return aliasclasses.analyse(f.read(), name="overview.c")
