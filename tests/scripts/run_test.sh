#!/usr/bin/env bash
# ./run on a stand-in project of its own (a command that prints where it
# runs and its arguments), so that the build it starts is small and the
# repository's own build is left alone: silent when the build succeeds, the
# compiler's own error and one hint when it fails, and the arguments taken
# from the caller's directory.
#
#   run_test.sh SOURCE_DIR
set -uo pipefail
source_dir=$(cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

repo=$scratch/project
mkdir -p "$repo/tools" "$scratch/elsewhere"
cp "$source_dir/run" "$repo/run"
printf '#!/bin/sh\nexit 0\n' >"$repo/tools/deps.sh"
cat >"$repo/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(standin CXX)
add_executable(aliasclasses main.cpp)
CMAKE
cat >"$repo/main.cpp" <<'CPP'
#include <filesystem>
#include <iostream>
int main(int argc, char** argv) {
  std::cout << "in " << std::filesystem::current_path().string() << '\n';
  for (int i = 1; i < argc; ++i) std::cout << "arg " << argv[i] << '\n';
}
CPP

# runs: WHERE ARGS... ; sets out, err and code.
runs() {
  local where=$1
  shift
  out=$(cd "$where" && "$repo/run" "$@" 2>"$scratch/err") && code=0 || code=$?
  err=$(cat "$scratch/err")
}

runs "$scratch/elsewhere" my.c --json
[ "$code" = 0 ] || fail "a good build: status $code, stderr: $err"
[ -z "$err" ] || fail "a good build printed on stderr: $err"
[ "$out" = "in $scratch/elsewhere"$'\n'"arg my.c"$'\n'"arg --json" ] ||
  fail "the command did not run where the caller stands with the caller's arguments: $out"

runs "$scratch/elsewhere"
[ "$out" = "in $repo"$'\n'"arg examples/typical.c" ] || fail "no arguments: not the example in the project: $out"

echo '#error the stand-in does not compile' >>"$repo/main.cpp"
runs "$scratch/elsewhere" my.c
[ "$code" = 1 ] || fail "a failed build: status $code, not 1"
[ -z "$out" ] || fail "a failed build ran the command: $out"
[[ $err == *"the stand-in does not compile"* ]] || fail "a failed build hid the compiler's error: $err"
[[ $(tail -n 1 <<<"$err") == "run: the build failed"* ]] || fail "a failed build ends without the hint: $(tail -n 1 <<<"$err")"
exit $status
