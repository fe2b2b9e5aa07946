#!/usr/bin/env bash
# A longer fuzz campaign than the bounded runs of tools/robustness.sh: every
# target (or those named) at once, each with $WORKERS worker processes
# (libFuzzer's fork mode, default 2), inputs of up to 16 KB from the start
# (-len_control=0), for $SECONDS_EACH seconds (default 1800). Each target's
# log is kept in build-fuzz/campaign/TARGET.log; the last lines of each, and
# the figures docs/robustness.md quotes (executions, coverage, corpus,
# findings), are printed at the end. Any finding fails the script.
#
#   tools/fuzz-campaign.sh [TARGET...]     (analysis page module)
set -euo pipefail
cd "$(dirname "$0")/.."
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(analysis page module)
workers=${WORKERS:-2}
seconds=${SECONDS_EACH:-1800}
logs=build-fuzz/campaign
mkdir -p "$logs"

# One build for all, before the targets run at once.
bash tools/deps.sh clang libclang-rt-14-dev
cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DALIASCLASSES_FUZZ=ON -DALIASCLASSES_TESTS=OFF >/dev/null
binaries=()
for target in "${targets[@]}"; do
  case "$target" in
    analysis) binaries+=(aliasclasses_fuzz) ;;
    page | module) binaries+=("aliasclasses_fuzz_$target") ;;
    *) echo "tools/fuzz-campaign.sh: no target '$target' (analysis, page, module)" >&2; exit 2 ;;
  esac
done
cmake --build build-fuzz --target "${binaries[@]}"

pids=()
for target in "${targets[@]}"; do
  FUZZ_BUILT=1 FUZZ_MAX_LEN=16384 FUZZ_ARGS="-len_control=0 -fork=$workers -ignore_crashes=0" \
    bash fuzz/run "$seconds" "$target" >"$logs/$target.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
  status=0
  wait "${pids[$i]}" || status=$?
  target=${targets[$i]}
  # The fork mode's last progress line: executions, coverage, features, corpus.
  last=$(grep -E '^#[0-9]+: cov: ' "$logs/$target.log" | tail -n 1 || true)
  echo "$target: status $status, $workers workers, ${seconds} s: ${last:-no progress line}"
  [ "$status" -eq 0 ] || { failed=1; tail -n 20 "$logs/$target.log"; }
done
exit "$failed"
