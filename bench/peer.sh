#!/usr/bin/env bash
# Times a peer on the same work: LLVM's own unification-based alias analysis
# (cfl-steens-aa, Debian's LLVM 14) against this tool, on the c-function
# shape, which is valid C and means to a C compiler what it means to the tool.
#
#   bench/peer.sh [--sizes 1M,2M,8M] [--repeat 5] [--seed 1] [--dir DIR]
#
# For each size: the input is generated, checked (the tool warns of nothing
# in it, clang compiles it without a diagnostic), compiled once with
#   clang-14 -O0 -Xclang -disable-O0-optnone -S -emit-llvm f.c -o f.ll
# and then timed, best wall time of --repeat rounds, each round running the
# three in turn so that a change in the load of the machine falls on all:
#   opt-14 -passes=gvn -aa-pipeline=cfl-steens-aa f.ll -disable-output
#   opt-14 -passes=gvn -aa-pipeline= f.ll -disable-output
#   aliasclasses f.c
# The analysis alone is the first opt run less the second. The whole input
# is one function (clang and opt take it in a few seconds at 8 MB).
set -euo pipefail
cd "$(dirname "$0")/.."

sizes=1M,2M,8M
repeat=5
seed=1
dir=${TMPDIR:-/tmp}
while [ $# -gt 0 ]; do
  case "$1" in
    --sizes) sizes=$2 ;;
    --repeat) repeat=$2 ;;
    --seed) seed=$2 ;;
    --dir) dir=$2 ;;
    *) echo "usage: bench/peer.sh [--sizes 1M,2M,8M] [--repeat 5] [--seed 1] [--dir DIR]" >&2; exit 2 ;;
  esac
  shift 2
done

bash tools/deps.sh clang-14 llvm-14
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DALIASCLASSES_BENCH=ON -DALIASCLASSES_TESTS=OFF >/dev/null
cmake --build build-bench >/dev/null
tool=build-bench/aliasclasses
gen=build-bench/bench/aliasclasses-gen
work=$(mktemp -d "$dir/aliasclasses-peer.XXXXXX")
trap 'rm -rf "$work"' EXIT

# once CMD...: the wall time of one run in microseconds; fails when CMD fails.
once() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null
  end=$(date +%s%N)
  echo $(((end - start) / 1000))
}

# least A B: the smaller of two numbers, A when B is empty.
least() { if [ -z "$2" ] || [ "$1" -lt "$2" ]; then echo "$1"; else echo "$2"; fi; }

# rounds FILE: sets cfl, none and ours to the best of `repeat` rounds on the
# C source FILE and its IR, f.ll.
rounds() {
  local i
  cfl="" none="" ours=""
  for ((i = 0; i < repeat; i++)); do
    cfl=$(least "$(once opt-14 -passes=gvn -aa-pipeline=cfl-steens-aa "$work/f.ll" -disable-output)" "$cfl")
    none=$(least "$(once opt-14 -passes=gvn -aa-pipeline= "$work/f.ll" -disable-output)" "$none")
    ours=$(least "$(once "$tool" "$1")" "$ours")
  done
}

# check FILE: the tool and clang both read FILE without a word of warning.
check() {
  local warnings
  warnings=$("$tool" -W "$1" 2>&1 >/dev/null | wc -l)
  [ "$warnings" -eq 0 ] || { echo "$1: the tool warns $warnings times" >&2; exit 1; }
  clang-14 -fsyntax-only -std=c99 -pedantic -Werror "$1"
}

echo "peer comparison: $(nproc) cores; $(clang-14 --version | head -n 1); $(opt-14 --version | grep -o 'LLVM version [0-9.]*'); seed $seed, best of $repeat runs; $(date -u '+%Y-%m-%d %H:%M UTC')"
printf '%-8s %11s %9s %9s %10s %10s %10s %10s %13s\n' "MB" "statements" "clang s" "tool s" "opt cfl s" "opt none s" \
  "analysis s" "analysis/tool" "target >= 10"
for size in ${sizes//,/ }; do
  f="$work/f.c"
  "$gen" c-function "$size" "$seed" >"$f"
  check "$f"
  statements=$(grep -c ' = ' "$f")
  compile=$(once clang-14 -O0 -Xclang -disable-O0-optnone -S -emit-llvm "$f" -o "$work/f.ll")
  rounds "$f"
  awk -v bytes="$(stat -c %s "$f")" -v n="$statements" -v c="$compile" -v t="$ours" -v a="$cfl" -v z="$none" 'BEGIN {
    mb = bytes / 1048576; analysis = (a - z) / 1e6; ratio = analysis / (t / 1e6)
    verdict = mb < 1.99 ? "-" : (ratio >= 10 ? "met" : "missed")
    printf "%-8.2f %11d %9.3f %9.3f %10.3f %10.3f %10.3f %13.2f %13s\n", mb, n, c / 1e6, t / 1e6, a / 1e6, z / 1e6,
      analysis, ratio, verdict
  }'
  rm -f "$f" "$work/f.ll"
done
