#!/usr/bin/env bash
# Paired alternating runs: each round runs every command once, in turn, on
# FILE (its last argument), with standard output to /dev/null; then prints
# the median wall time of each command and its times in round order. On a
# shared machine the commands of one round see about the same load, which a
# best of three of each in a row does not give.
#
#   bench/paired.sh ROUNDS FILE -- COMMAND... [-- COMMAND...]...
#   bench/paired.sh 9 mix.c -- build/aliasclasses -j1 -- build/aliasclasses -j4
set -euo pipefail
if [ $# -lt 4 ] || [ "$3" != -- ]; then
  echo "usage: bench/paired.sh ROUNDS FILE -- COMMAND... [-- COMMAND...]..." >&2
  exit 2
fi
rounds=$1 file=$2
shift 3
commands=() current=()
for word in "$@"; do
  if [ "$word" = -- ]; then
    commands+=("${current[*]}")
    current=()
  else
    current+=("$word")
  fi
done
commands+=("${current[*]}")

declare -a times
for ((round = 0; round < rounds; round++)); do
  for i in "${!commands[@]}"; do
    start=$(date +%s%N)
    # shellcheck disable=SC2086  # each command is split into its words
    ${commands[i]} "$file" >/dev/null
    end=$(date +%s%N)
    times[i]+=" $(((end - start) / 1000000))"
  done
done
for i in "${!commands[@]}"; do
  median=$(tr ' ' '\n' <<<"${times[i]}" | grep . | sort -n | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }')
  printf '%8.3f s  %s   (ms:%s)\n' "$(bc <<<"scale=3; $median / 1000")" "${commands[i]}" "${times[i]}"
done
