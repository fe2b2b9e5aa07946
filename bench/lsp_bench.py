"""What the language server's benchmarks share: their options, the mix
written at each size, the command's own best time, and a server started
with UTF-8 positions."""

import argparse
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "lsp"))
from lsp_client import Client  # noqa: E402


def arguments(sizes, repeat):
    """--tool, --gen, --sizes and --repeat, with these defaults."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--tool", default="build/aliasclasses")
    parser.add_argument("--gen", default="build/bench/aliasclasses-gen")
    parser.add_argument("--sizes", default=sizes)
    parser.add_argument("--repeat", type=int, default=repeat)
    return parser.parse_args()


def mix_documents(args):
    """For each size of --sizes: the size, the path of the mix written at it
    (seed 1) in a folder that lasts as long as the loop, and its text."""
    with tempfile.TemporaryDirectory() as tmp:
        for size in args.sizes.split(","):
            path = os.path.join(tmp, "mix-%s.c" % size)
            with open(path, "wb") as f:
                f.write(subprocess.run([args.gen, "mix", size, "1"], capture_output=True, check=True).stdout)
            yield size, path, open(path, "rb").read().decode("utf-8", "replace")


def best_time(argv, repeat):
    """The best wall time of `repeat` runs of a command, its output dropped."""
    best = None
    for _ in range(repeat):
        start = time.perf_counter()
        subprocess.run(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        elapsed = time.perf_counter() - start
        best = elapsed if best is None else min(best, elapsed)
    return best


def start_server(tool):
    """The server, its positions in UTF-8, its answers read raw."""
    return Client([tool, "--lsp"], {"general": {"positionEncodings": ["utf-8"]}}, raw=True)
