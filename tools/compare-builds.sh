#!/usr/bin/env bash
# Compares two builds of aliasclasses byte for byte: runs both on the same
# inputs with every output mode and compares standard output, standard error
# and the exit status. Prints one line per set of inputs and the first
# differing case in full; exits with 0 only when every case is identical.
#
#   tools/compare-builds.sh OLD_BINARY NEW_BINARY
#
# The sets: the examples, the fuzz seeds (and the corpus in $CORPUS, by
# default build-fuzz/corpus when it is there), every benchmark shape at each
# of $SIZES (default 64K,1M) for each of $SEEDS (default 1), $RANDOM_PROGRAMS
# random programs (default 1000) of $RANDOM_SIZE bytes (default 2K), and a few
# command lines that end in an error. The modes: the report, -W, --json,
# --dot, --trace, and --explain of one path and of two, for paths taken from
# the first class lines of the old build's report. Inputs are generated with
# $GEN (default build-bench/bench/aliasclasses-gen, built when missing); the
# cases run $JOBS at a time (default: the number of cores). $MODES narrows the
# modes to some of "report -W --json --dot --trace --html --explain" (default all),
# or --html-markup (the page but for its script, see run_case),
# to compare across a change that meant to change the others; the command
# lines are then left out, being no mode of one input.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -ne 2 ] || [ ! -x "$1" ] || [ ! -x "$2" ]; then
  echo "usage: tools/compare-builds.sh OLD_BINARY NEW_BINARY" >&2
  exit 2
fi
OLD=$(realpath "$1")
NEW=$(realpath "$2")
SIZES=${SIZES:-64K,1M}
SEEDS=${SEEDS:-1}
RANDOM_PROGRAMS=${RANDOM_PROGRAMS:-1000}
RANDOM_SIZE=${RANDOM_SIZE:-2K}
CORPUS=${CORPUS:-build-fuzz/corpus}
JOBS=${JOBS:-$(nproc)}
GEN=${GEN:-build-bench/bench/aliasclasses-gen}
MODES=${MODES:-report -W --json --dot --trace --html --explain}
export MODES
WORK=$(mktemp -d "${TMPDIR:-/tmp}/compare-builds.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
export OLD NEW WORK

# ---- One case, one input ----

# run_case BINARY PREFIX ARGS...: the binary's three results in PREFIX.out,
# PREFIX.err and PREFIX.status. The mode --html-markup is --html with the
# page's script and its hash in the page's policy left out, to compare the
# rest of the page (its markup, style and data) across a change of the
# script alone.
run_case() {
  local binary=$1 prefix=$2
  shift 2
  local status=0
  if [ "${1-}" = --html-markup ]; then
    shift
    "$binary" --html "$@" 2>"$prefix.err" </dev/null | perl -0pe \
      "s/<script>.*?<\\/script>/<script>(the script)<\\/script>/s; s/script-src '[^']*'/script-src '(its hash)'/" \
      >"$prefix.out" || status=$?
  else
    "$binary" "$@" >"$prefix.out" 2>"$prefix.err" </dev/null || status=$?
  fi
  echo "$status" >"$prefix.status"
}

# same_case DIR NAME ARGS...: runs both builds; true when all three agree.
# A differing case is kept in DIR (its arguments in NAME.args), an equal one
# removed.
same_case() {
  local dir=$1 name=$2
  shift 2
  run_case "$OLD" "$dir/$name.old" "$@"
  run_case "$NEW" "$dir/$name.new" "$@"
  local stream
  for stream in out err status; do
    if ! cmp -s "$dir/$name.old.$stream" "$dir/$name.new.$stream"; then
      printf '%q ' "$@" >"$dir/$name.args"
      return 1
    fi
  done
  rm -f "$dir/$name".{old,new}.{out,err,status}
}

# The members of the report's class lines " { a  , b }", one per line.
members_of_line() { sed -e 's/^ { //' -e 's/ }$//' -e 's/  , /\n/g'; }

# explain_args REPORT: the --explain arguments for the first class lines: the
# first member alone, with the last of its class, with the first of the next
# class, and that first member alone. Lines with a path too long for one
# argument of a command (128 KiB) are passed over.
explain_args() {
  local classes first last next
  classes=$(grep -E '^ \{ .* \}$' "$1" | awk 'length($0) < 100000' | head -n 2) || true
  [ -n "$classes" ] || return 0
  first=$(head -n 1 <<<"$classes" | members_of_line | head -n 1)
  last=$(head -n 1 <<<"$classes" | members_of_line | tail -n 1)
  echo "--explain=$first"
  [ "$last" != "$first" ] && echo "--explain=$first,$last"
  if [ "$(wc -l <<<"$classes")" -eq 2 ]; then
    next=$(tail -n 1 <<<"$classes" | members_of_line | head -n 1)
    echo "--explain=$first,$next"
    echo "--explain=$next"
  fi
  return 0
}

# compare_input RESULTS INPUT: every mode on INPUT; RESULTS gets the number
# of cases and a line for each case that differs.
compare_input() {
  local results=$1 input=$2
  local dir="$results.cases" n=0 mode
  mkdir -p "$dir"
  local modes=() wanted
  for wanted in $MODES; do
    case "$wanted" in
      report) modes+=("") ;;
      --explain) ;;
      *) modes+=("$wanted") ;;
    esac
  done
  "$OLD" "$input" >"$dir/report" 2>/dev/null </dev/null || true
  if [[ " $MODES " == *" --explain "* ]]; then
    while IFS= read -r mode; do modes+=("$mode"); done < <(explain_args "$dir/report")
  fi
  rm -f "$dir/report"
  : >"$results"
  for mode in "${modes[@]}"; do
    n=$((n + 1))
    if [ -z "$mode" ]; then
      same_case "$dir" "$n" "$input" || echo "differs $n" >>"$results"
    else
      same_case "$dir" "$n" "$mode" "$input" || echo "differs $n" >>"$results"
    fi
  done
  echo "cases $n" >>"$results"
}
export -f run_case same_case members_of_line explain_args compare_input

# ---- Sets of inputs ----

# show_case DIR NAME: a differing case in full.
show_case() {
  local dir=$1 name=$2 stream
  local args
  args=$(cat "$dir/$name.args")
  [ "$args" = "'' " ] && args="(no arguments)"
  [ ${#args} -gt 400 ] && args="${args:0:400}... (${#args} characters)"
  echo "  first difference: aliasclasses $args"
  echo "  exit status: old $(cat "$dir/$name.old.status"), new $(cat "$dir/$name.new.status")"
  for stream in out err; do
    cmp -s "$dir/$name.old.$stream" "$dir/$name.new.$stream" && continue
    echo "  standard $([ $stream = out ] && echo output || echo error) differs (old ---, new +++; first 60 lines):"
    { diff -u --label old --label new "$dir/$name.old.$stream" "$dir/$name.new.$stream" || true; } | head -n 60 |
      sed 's/^/    /' || true
  done
}

failed=0

# compare_set NAME FILE...: every input of the set, JOBS at a time, then the
# summary line and the first difference in the order of the inputs.
compare_set() {
  local name=$1
  shift
  local results="$WORK/results/$name"
  mkdir -p "$results"
  local i=0 input
  for input in "$@"; do
    i=$((i + 1))
    printf '%s\0%s\0' "$results/$(printf %06d $i)" "$input"
  done | xargs -0 -n 2 -P "$JOBS" bash -c 'compare_input "$1" "$2"' _
  local cases=0 differing=0 first="" r
  for r in "$results"/??????; do
    cases=$((cases + $(sed -n 's/^cases //p' "$r")))
    local d
    d=$(grep -c '^differs' "$r" || true)
    differing=$((differing + d))
    [ -z "$first" ] && [ "$d" -gt 0 ] && first="$r"
  done
  if [ "$differing" -eq 0 ]; then
    echo "$name: $# inputs, $cases cases, all identical"
  else
    echo "$name: $# inputs, $cases cases, $differing differ"
    show_case "$first.cases" "$(sed -n 's/^differs //p' "$first" | head -n 1)"
    failed=1
  fi
  rm -rf "$results"
}

# Command lines that end before the analysis, or in an error.
compare_command_lines() {
  local dir="$WORK/command-lines" n=0 differing=0 first="" args
  mkdir -p "$dir"
  local lines=("" "--help" "--version" "--bogus examples/typical.c" "--json --dot examples/typical.c"
    "--explain examples/typical.c" "--explain=, examples/typical.c" "$WORK/no-such-file.c" "examples"
    "-W -" "--trace -")
  for args in "${lines[@]}"; do
    n=$((n + 1))
    # shellcheck disable=SC2086  # the words of each line are its arguments
    if ! same_case "$dir" "$n" $args; then
      differing=$((differing + 1))
      [ -z "$first" ] && first=$n
    fi
  done
  if [ "$differing" -eq 0 ]; then
    echo "command lines: $n cases, all identical"
  else
    echo "command lines: $n cases, $differing differ"
    show_case "$dir" "$first"
    failed=1
  fi
}

generator() {
  if [ ! -x "$GEN" ]; then
    echo "building $GEN" >&2
    bash tools/deps.sh
    cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DALIASCLASSES_BENCH=ON \
      -DALIASCLASSES_TESTS=OFF >/dev/null
    cmake --build build-bench --target aliasclasses-gen >/dev/null
  fi
}

# The shapes, as the generator's usage lists them (the random programs are
# no shape).
shape_names() { "$GEN" 2>&1 | sed -n 's/^  \([a-z-]*\) .*/\1/p' | grep -vx random || true; }

generate_shapes() {
  local dir="$WORK/inputs/shapes" shape size seed
  mkdir -p "$dir"
  for shape in $(shape_names); do
    for size in ${SIZES//,/ }; do
      for seed in ${SEEDS//,/ }; do "$GEN" "$shape" "$size" "$seed" >"$dir/$shape-$size-$seed.c"; done
    done
  done
}

generate_random() {
  local dir="$WORK/inputs/random" seed
  mkdir -p "$dir"
  for ((seed = 1; seed <= RANDOM_PROGRAMS; seed++)); do
    "$GEN" random "$RANDOM_SIZE" "$seed" >"$dir/random-$seed.c"
  done
}

echo "old: $OLD"
echo "new: $NEW"
generator
[ "$MODES" = "report -W --json --dot --trace --html --explain" ] && compare_command_lines
compare_set examples examples/*.c
corpus=(fuzz/seeds/*)
[ -d "$CORPUS" ] && corpus+=("$CORPUS"/*)
compare_set "fuzz corpus" "${corpus[@]}"
generate_shapes
mapfile -t inputs < <(ls "$WORK"/inputs/shapes/*.c)
compare_set "shapes at $SIZES, seeds $SEEDS" "${inputs[@]}"
rm -rf "$WORK/inputs/shapes"
if [ "$RANDOM_PROGRAMS" -gt 0 ]; then
  generate_random
  mapfile -t inputs < <(ls "$WORK"/inputs/random/*.c)
  compare_set "random programs of $RANDOM_SIZE" "${inputs[@]}"
fi
if [ "$failed" -eq 0 ]; then
  echo "identical: every case gives the same output, messages and exit status"
else
  echo "DIFFERENT: see above"
fi
exit "$failed"
