#!/usr/bin/env bash
# A longer fuzz campaign than the bounded runs of tools/robustness.sh: every
# fuzz target (or those named) at once, each with $WORKERS worker processes
# (libFuzzer's fork mode, default 2), inputs of up to 16 KB from the start
# (-len_control=0), for $SECONDS_EACH seconds (default 1800). Each target's
# log is kept in build-fuzz/campaign/TARGET.log; for each, the exit status
# and the last progress line (executions, coverage, features, corpus, and
# the count of ooms, timeouts and crashes), which docs/robustness.md
# quotes, are printed at the end. Any finding fails the script.
#
#   tools/fuzz-campaign.sh [TARGET...]
#     (aliasclasses_fuzz aliasclasses_lsp_fuzz aliasclasses_fuzz_page aliasclasses_fuzz_module)
set -euo pipefail
cd "$(dirname "$0")/.."
targets=("$@")
[ ${#targets[@]} -gt 0 ] ||
  targets=(aliasclasses_fuzz aliasclasses_lsp_fuzz aliasclasses_fuzz_page aliasclasses_fuzz_module)
workers=${WORKERS:-2}
seconds=${SECONDS_EACH:-1800}
logs=build-fuzz/campaign

# One build for all, before the targets run at once.
bash tools/deps.sh clang libclang-rt-14-dev
cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DALIASCLASSES_FUZZ=ON -DALIASCLASSES_TESTS=OFF >/dev/null
cmake --build build-fuzz --target "${targets[@]}"
mkdir -p "$logs"

pids=()
for target in "${targets[@]}"; do
  FUZZ_BUILT=1 FUZZ_TARGETS=$target FUZZ_MAX_LEN=16384 \
    FUZZ_ARGS="-len_control=0 -fork=$workers -ignore_crashes=0" \
    bash fuzz/run "$seconds" >"$logs/$target.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
  status=0
  wait "${pids[$i]}" || status=$?
  target=${targets[$i]}
  last=$(grep -E '^#[0-9]+: cov: ' "$logs/$target.log" | tail -n 1 || true)
  echo "$target: status $status, $workers workers, ${seconds} s: ${last:-no progress line}"
  [ "$status" -eq 0 ] || { failed=1; tail -n 20 "$logs/$target.log"; }
done
exit "$failed"
