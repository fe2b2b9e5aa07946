#!/usr/bin/env bash
# The robustness checks: the whole test suite built with the address and
# undefined-behaviour sanitizers, memcheck on every example, and a bounded
# fuzz run of each target (the analysis, the language server's sessions,
# the page writer, the module's data). Any sanitizer report, memcheck
# error, wrong output or fuzzer finding fails the script.
#
#   tools/robustness.sh            (FUZZ_SECONDS, default 180, bounds each target's run)
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh clang libclang-rt-14-dev valgrind
jobs=$(nproc)

echo "== test suite under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DALIASCLASSES_SANITIZE=ON >/dev/null
cmake --build build-asan
# A distinct exit status, so that a report from a command the tests run
# cannot pass for one of the command's own statuses.
export ASAN_OPTIONS=detect_leaks=1:exitcode=23
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:exitcode=23
# The inputs of more than 2 GiB (label large) are left to the release build.
ctest --test-dir build-asan --output-on-failure -j "$jobs" -LE large
unset ASAN_OPTIONS UBSAN_OPTIONS

echo "== memcheck on every example"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target aliasclasses >/dev/null
out=$(mktemp)
trap 'rm -f "$out"' EXIT
for input in examples/*.c; do
  valgrind -q --error-exitcode=1 --leak-check=full --show-leak-kinds=all --errors-for-leak-kinds=all \
    build/aliasclasses "$input" >"$out"
  cmp -s "$out" "${input%.c}.expected" || { echo "memcheck: $input: output differs" >&2; exit 1; }
  echo "memcheck clean: $input"
done

echo "== bounded fuzz runs"
bash fuzz/run "${FUZZ_SECONDS:-180}"
