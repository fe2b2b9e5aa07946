#!/usr/bin/env bash
# The first program of docs/library.md, taken from the page as it stands,
# built against the staged install with pkg-config and run: it prints what
# the page says it prints.
#
#   docs_program_test.sh STAGE SOURCE_DIR WORK_DIR
set -euo pipefail
stage=$(realpath "$1")
page=$2/docs/library.md
work=$3
rm -rf "$work" && mkdir -p "$work"
# The first block of each kind on the page: the program, then what it prints.
block() { awk -v fence="\`\`\`$1" '$0 == fence { on = 1; next } on && /^```/ { exit } on' "$page"; }
block cpp >"$work/first.cpp"
block text >"$work/expected"
[ -s "$work/first.cpp" ] && [ -s "$work/expected" ] || { echo "FAIL: no program or output on $page" >&2; exit 1; }
libdir=$(dirname "$(find "$stage" -name 'libaliasclasses.so.1.0.0')")
export PKG_CONFIG_SYSROOT_DIR=$stage PKG_CONFIG_PATH=$libdir/pkgconfig
# shellcheck disable=SC2046
g++ -std=c++20 -Wall -Wextra -Werror "$work/first.cpp" -o "$work/first" \
  $(pkg-config --cflags --libs aliasclasses)
LD_LIBRARY_PATH=$libdir "$work/first" >"$work/printed"
diff -u "$work/expected" "$work/printed" || { echo "FAIL: the program prints otherwise than $page says" >&2; exit 1; }
echo "ok: the first program of $page prints what the page says"
