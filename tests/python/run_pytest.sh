#!/bin/sh
# Runs the Python module's tests with Debian's pytest, the module from
# MODULE_DIR first on the path; skipped (77) where the module was not built
# (no pybind11) or pytest is not installed.
#   run_pytest.sh PYTHON MODULE_DIR TEST...
python=$1 module_dir=$2
shift 2
if ! ls "$module_dir"/aliasclasses*.so >/dev/null 2>&1; then
  echo "the Python module was not built (pybind11-dev, python3-pybind11): skipped" >&2
  exit 77
fi
if ! "$python" -c 'import pytest' 2>/dev/null; then
  echo "pytest is not installed for $python (python3-pytest): skipped" >&2
  exit 77
fi
PYTHONPATH="$module_dir${PYTHONPATH:+:$PYTHONPATH}" exec "$python" -m pytest -q -p no:cacheprovider "$@"
