#!/usr/bin/env bash
# The --html page's size against its input, over every benchmark shape, a
# file of random programs, one large random program, and floods of
# warnings (inputs that warn every few bytes): one line each with the
# input's bytes, its warnings, the page's bytes and the ratio of the page
# to the input. Exits with 1 when a page is more than $MOST times its input
# (default 6), after the table.
#
#   bench/page_size.sh [BINARY [GENERATOR]]
#   (defaults: build/aliasclasses and build/bench/aliasclasses-gen, built
#   with -DALIASCLASSES_BENCH=ON; SIZE=16M sets the size of each input,
#   default 1M; PROGRAMS the number of 2K random programs, default 512)
set -euo pipefail
cd "$(dirname "$0")/.."
binary=$(realpath "${1:-build/aliasclasses}")
gen=$(realpath "${2:-build/bench/aliasclasses-gen}")
size=${SIZE:-1M}
programs=${PROGRAMS:-512}
most=${MOST:-6}
dir=$(mktemp -d "${TMPDIR:-/tmp}/aliasclasses-page-size.XXXXXX")
trap 'rm -rf "$dir"' EXIT

bytes() {
  local n=${size%[KM]}
  case $size in
    *K) echo $((n << 10)) ;;
    *M) echo $((n << 20)) ;;
    *) echo "$n" ;;
  esac
}

# flood NAME TEXT: TEXT repeated up to the size.
flood() {
  python3 -c 'import sys; t, n = sys.argv[1].encode().decode("unicode_escape"), int(sys.argv[2]); sys.stdout.write(t * (n // len(t)))' \
    "$2" "$(bytes)" >"$dir/$1.c"
}

inputs=()
for shape in $("$gen" 2>&1 | sed -n 's/^  \([a-z-]*\) .*/\1/p' | grep -vx random); do
  "$gen" "$shape" "$size" >"$dir/$shape.c"
  inputs+=("$shape")
done
"$gen" random "$size" 1 >"$dir/random.c"
inputs+=(random)
for ((seed = 1; seed <= programs; seed++)); do "$gen" random 2K "$seed"; done >"$dir/random-programs.c"
inputs+=(random-programs)
flood stray-comment-ends '*/\n' && inputs+=(stray-comment-ends)
flood stray-on-one-line '*/ ' && inputs+=(stray-on-one-line)
flood empty-sides 'p=;' && inputs+=(empty-sides)
flood numbers 'x=1;' && inputs+=(numbers)
flood short-assignments 'a=b;' && inputs+=(short-assignments)

printf '%-22s %12s %10s %12s %7s\n' input bytes warnings page ratio
over=0
for name in "${inputs[@]}"; do
  file=$dir/$name.c
  input=$(stat -c %s "$file")
  warnings=$("$binary" -W "$file" 2>&1 >/dev/null | wc -l)
  page=$("$binary" --html "$file" | wc -c)
  ratio=$(awk -v p="$page" -v i="$input" 'BEGIN { printf "%.2f", p / i }')
  printf '%-22s %12d %10d %12d %7s\n' "$name" "$input" "$warnings" "$page" "$ratio"
  if awk -v r="$ratio" -v m="$most" 'BEGIN { exit !(r > m) }'; then over=1; fi
done
if [ "$over" = 1 ]; then
  echo "a page is more than $most times its input" >&2
  exit 1
fi
