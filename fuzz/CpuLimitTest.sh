#!/usr/bin/env bash
# The fuzz step judges an input by its processor time: an input that waits on the clock longer
# than the old clock limit passes, one that keeps the processor busy beyond the limit fails the
# run and is named in the findings. CpuLimitTest.sh <probe program>
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/build/bin"
ln -s "$1" "$work/build/bin/CpuLimitProbe"

# The fuzz step over the probe alone, seeded with the text; its status.
fuzz_with() {
  rm -rf "$work/corpus" "$work/scratch"
  mkdir -p "$work/corpus/CpuLimitProbe"
  printf '%s' "$1" > "$work/corpus/CpuLimitProbe/seed"
  ZT_FUZZ_CORPUS=$work/corpus ZT_FUZZ_SCRATCH=$work/scratch ZT_FUZZ_BUDGET=1 ZT_FUZZ_CPU_SECONDS=2 \
    bash "$top/scripts/fuzz.sh" "$work/build" > "$work/log" 2>&1
}
fail() { cat "$work/log"; echo "FAIL: $1"; exit 1; }

fuzz_with sleep || fail "an input that only waited on the clock failed the run"
! fuzz_with spin || fail "an input over the processor-time limit passed"
grep -q "more processor time" "$work/build/fuzz-findings.txt" || fail "the findings do not name the limit"
echo "passed"
