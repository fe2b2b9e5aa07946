#!/usr/bin/env bash
# Runs every shell block of a Markdown file (```sh) in a scratch folder that
# stands for the checkout: ./run there is the built command (whose build
# scripts.run tests), `aliasclasses` is on PATH, examples/ is a copy of the
# tree's. A block must exit with 0; a plain block (```) that follows it with
# nothing but blank lines between is its exact standard output. A block
# after a line that starts with "<!-- README test: not run" is skipped: the
# few that install, need root or are the suite itself.
#
#   readme_test.sh MARKDOWN BINARY SOURCE_DIR
set -uo pipefail
markdown=$1 binary=$2 source_dir=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

blocks=$scratch/blocks work=$scratch/work
mkdir -p "$blocks" "$work/bin"
cp -r "$source_dir/examples" "$work/examples"
ln -s "$binary" "$work/bin/aliasclasses"
printf '#!/bin/sh\nexec "%s" "$@"\n' "$binary" >"$work/run"
chmod +x "$work/run"

# Splits the file: blocks/N.sh, and blocks/N.out for its output; N.line is
# where the block starts.
awk -v dir="$blocks" '
  /^```/ && inside { inside = 0; if (file != "") close(file); file = ""; after_sh = (kind == "sh"); next }
  /^```/ {
    inside = 1; file = ""
    if ($0 == "```sh" && skip) { kind = "skipped"; skip = 0 }
    else if ($0 == "```sh") {
      kind = "sh"; n++; file = dir "/" n ".sh"
      print NR > (dir "/" n ".line"); close(dir "/" n ".line")
    } else if ($0 == "```" && after_sh) { kind = "out"; file = dir "/" n ".out"; printf "" > file }
    else kind = "other"
    after_sh = 0; next
  }
  inside { if (file != "") print > file; next }
  /^<!-- README test: not run/ { skip = 1; next }
  /[^[:space:]]/ { after_sh = 0 }
' "$markdown"

found=$(find "$blocks" -name '*.sh' | wc -l)
[ "$found" -gt 0 ] || fail "no shell block found in $markdown"
for block in "$blocks"/*.sh; do
  [ -e "$block" ] || continue
  n=${block##*/}; n=${n%.sh}
  where="$markdown:$(cat "$blocks/$n.line")"
  out=$(cd "$work" && PATH="$work/bin:$PATH" bash -eo pipefail "$block" 2>"$scratch/err")
  code=$?
  [ $code -eq 0 ] || { fail "the block at $where exits with $code: $(cat "$scratch/err")"; continue; }
  if [ -e "$blocks/$n.out" ]; then
    expected=$(cat "$blocks/$n.out")
    [ "$out" = "$expected" ] ||
      { fail "the block at $where prints otherwise than the README shows:"; diff <(echo "$expected") <(echo "$out") >&2; }
  fi
done
exit $status
