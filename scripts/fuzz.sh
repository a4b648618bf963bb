#!/usr/bin/env bash
# Fuzzes every target of a ZT_FUZZ build tree within one total budget: fuzz.sh <build-dir>.
# ZT_FUZZ_BUDGET is the budget in seconds (default 180), shared by all targets, two at a time
# where there are cores. New inputs go to a scratch corpus outside the tree (ZT_FUZZ_SCRATCH);
# a crash fails the run and prints the input, which then belongs in fuzz/corpus/ with the fix.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=$1
budget=${ZT_FUZZ_BUDGET:-180}
scratch=${ZT_FUZZ_SCRATCH:-${XDG_CACHE_HOME:-$HOME/.cache}/zentara-fuzz}
jobs=$(( $(nproc) >= 4 ? 2 : 1 ))
names=()
for seeds in "$top"/fuzz/corpus/*/; do names+=("$(basename "$seeds")"); done
seconds=$(( budget * jobs / ${#names[@]} ))
(( seconds > 0 )) || seconds=1
mkdir -p "$dir/fuzz-artifacts"
rm -f "$dir"/fuzz-artifacts/*

fuzz_one() {
  local name=$1
  mkdir -p "$scratch/$name"
  if ! "$dir/bin/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$dir/fuzz-artifacts/$name-" "$scratch/$name" "$top/fuzz/corpus/$name" \
      > "$dir/fuzz-artifacts/$name.log" 2>&1; then
    tail -n 40 "$dir/fuzz-artifacts/$name.log"
    return 1
  fi
  echo "fuzzed $name for ${seconds}s: $(grep -o 'Done [0-9]* runs' "$dir/fuzz-artifacts/$name.log" || echo done)"
}
export -f fuzz_one
export dir top scratch seconds

echo "fuzzing ${#names[@]} targets, ${seconds}s each, $jobs at a time"
status=0
printf '%s\n' "${names[@]}" | xargs -P "$jobs" -I{} bash -c 'fuzz_one {}' || status=1
for input in "$dir"/fuzz-artifacts/*-*; do
  [ -f "$input" ] || continue
  case $input in *.log) continue ;; esac
  # A slow input breaks the promise as a hang does: it fails the run and goes into the corpus with
  # its fix, where the replay keeps it fast.
  case $input in *-slow-unit-*) echo "input that was slow: $input (base64)" ;; *) echo "input that failed: $input (base64)" ;; esac
  base64 "$input"
  status=1
done
exit $status
