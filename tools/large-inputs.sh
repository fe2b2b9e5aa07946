#!/usr/bin/env bash
# Runs the command on inputs too large for the test suite, at and beyond the
# 4 GiB limit, and prints the time, the peak memory and whether each gave
# what it should. Each input is written to $DIR (default $TMPDIR or /tmp)
# and removed after its run; the largest takes 4 GiB of memory, little disk.
#
#   tools/large-inputs.sh [BINARY]      # default build/aliasclasses
set -euo pipefail
cd "$(dirname "$0")/.."
BIN=$(realpath "${1:-build/aliasclasses}")
DIR=${DIR:-${TMPDIR:-/tmp}}
WORK=$(mktemp -d "$DIR/large-inputs.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
LIMIT=4294967295
REPORT=$'\n The equivalence classes : \n\n { p  , &x  , q }\n { x }'
REFUSED=": larger than $LIMIT bytes, the most an input may hold"
failed=0

# run NAME EXPECTED_STATUS EXPECTED_OUT EXPECTED_ERR FILE: one run, measured.
run() {
  local name=$1 status=$2 out=$3 err=$4 file=$5 got
  set +e
  /usr/bin/time -o "$WORK/time" -f "%e s %M KB" "$BIN" "$file" >"$WORK/out" 2>"$WORK/err"
  got=$?
  set -e
  local verdict=ok
  if [ "$got" != "$status" ] || [ "$(cat "$WORK/out")" != "$out" ] || [ "$(cat "$WORK/err")" != "$err" ]; then
    verdict="WRONG (status $got: $(head -c 200 "$WORK/out" "$WORK/err" | tr '\n' ' '))"
    failed=1
  fi
  printf '%-52s %s  %s\n' "$name" "$(tail -n 1 "$WORK/time")" "$verdict"
  rm -f "$WORK/input"
}

# A comment of COUNT bytes BYTE, then the two assignments.
comment() {
  { printf '/*'; head -c "$2" /dev/zero | tr '\0' "$1"; printf '*/\np = &x; q = p;\n'; } >"$WORK/input"
}

comment ' ' 2200000000
run "a comment of 2.2 GB of spaces" 0 "$REPORT" "" "$WORK/input"
comment 'a' 2200000000
run "a comment holding one name of 2.2 GB" 0 "$REPORT" "" "$WORK/input"
# Sparse files: NUL bytes up to the limit with the assignments at its end, and one byte more.
tail=$'\np = &x; q = p;\n'
truncate -s $((LIMIT - ${#tail})) "$WORK/input" && printf '%s' "$tail" >>"$WORK/input"
run "NUL bytes up to exactly $LIMIT bytes" 0 "$REPORT" "" "$WORK/input"
truncate -s $((LIMIT + 1)) "$WORK/input"
run "a sparse file of $((LIMIT + 1)) bytes" 2 "" "aliasclasses: $WORK/input$REFUSED" "$WORK/input"
run "/dev/zero" 2 "" "aliasclasses: /dev/zero$REFUSED" /dev/zero
exit $failed
