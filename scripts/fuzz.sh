#!/usr/bin/env bash
# Fuzzes every target of a ZT_FUZZ build tree within one total budget: fuzz.sh <build-dir>.
# ZT_FUZZ_BUDGET is the budget in seconds (default 180), shared by all targets, two at a time
# where there are cores, each taking the share its weight in fuzz/weights gives it. New inputs go
# to a scratch corpus outside the tree (ZT_FUZZ_SCRATCH); a crash fails the run and prints the
# input, which then belongs in fuzz/corpus/ with the fix. What failed is also kept, short, in
# <build-dir>/fuzz-findings.txt, so that a caller can repeat it where a reader of the log looks last.
# An input may take ZT_FUZZ_CPU_SECONDS (default 10) of processor time, not of the clock, which a
# loaded machine stretches; only an input that waits far longer on the clock (a hang that uses no
# processor) fails by the clock. ZT_FUZZ_CORPUS names the folder of seed corpora, one folder a
# target (default fuzz/corpus).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=$1
budget=${ZT_FUZZ_BUDGET:-180}
scratch=${ZT_FUZZ_SCRATCH:-${XDG_CACHE_HOME:-$HOME/.cache}/zentara-fuzz}
corpus=${ZT_FUZZ_CORPUS:-$top/fuzz/corpus}
export ZT_FUZZ_CPU_SECONDS=${ZT_FUZZ_CPU_SECONDS:-10}
clock_limit=$(( ZT_FUZZ_CPU_SECONDS * 30 ))
jobs=$(( $(nproc) >= 2 ? 2 : 1 ))
names=()
for seeds in "$corpus"/*/; do names+=("$(basename "$seeds")"); done

# The slow readers (whole files) would get few runs from an even split, so each target's share of
# the budget follows its weight; a target the table does not name weighs 1.
declare -A weight
while read -r name w; do
  case $name in ''|'#'*) continue ;; esac
  weight[$name]=$w
done < "$top/fuzz/weights"
total=0
for name in "${names[@]}"; do total=$(( total + ${weight[$name]:-1} )); done
plan=()
for name in "${names[@]}"; do
  seconds=$(( budget * jobs * ${weight[$name]:-1} / total ))
  plan+=("$name $(( seconds > 0 ? seconds : 1 ))")
done
mkdir -p "$dir/fuzz-artifacts"
rm -f "$dir"/fuzz-artifacts/*
findings=$dir/fuzz-findings.txt
: > "$findings"

fuzz_one() {
  local name=$1 seconds=$2
  mkdir -p "$scratch/$name"
  # A target that must not see the program folder's plug-ins is built into a folder of its own.
  local exe=$dir/bin/$name
  [ -x "$exe" ] || exe=$dir/fuzz-alone/$name
  # The leak checker's own tracer can crash while the programs' threads come and go, which would
  # pass for a finding with an empty input; leaks are checked where the corpora are replayed.
  if ! "$exe" -max_total_time="$seconds" -timeout="$clock_limit" -report_slow_units="$clock_limit" \
      -detect_leaks=0 -rss_limit_mb=2048 -artifact_prefix="$dir/fuzz-artifacts/$name-" "$scratch/$name" "$corpus/$name" \
      > "$dir/fuzz-artifacts/$name.log" 2>&1; then
    tail -n 40 "$dir/fuzz-artifacts/$name.log"
    { echo "$name failed:"; grep -E 'ERROR|SUMMARY|Slowest unit|Test unit written|^#[0-9]+ ' \
        "$dir/fuzz-artifacts/$name.log" | grep -v ' pulse ' | tail -n 12; } >> "$findings"
    return 1
  fi
  echo "fuzzed $name for ${seconds}s: $(grep -o 'Done [0-9]* runs' "$dir/fuzz-artifacts/$name.log" || echo done)"
}
export -f fuzz_one
export dir top scratch corpus findings clock_limit

echo "fuzzing ${#names[@]} targets in ${budget}s, $jobs at a time"
status=0
# Longest first, so that the two lanes end close together.
printf '%s\n' "${plan[@]}" | sort -k2,2nr | xargs -P "$jobs" -L1 bash -c 'fuzz_one "$0" "$1"' || status=1
for input in "$dir"/fuzz-artifacts/*-*; do
  [ -f "$input" ] || continue
  case $input in *.log) continue ;; esac
  # A slow input breaks the promise as a hang does: it fails the run and goes into the corpus with
  # its fix, where the replay keeps it fast.
  case $input in *-slow-unit-*) what="input that was slow" ;; *) what="input that failed" ;; esac
  echo "$what: $input (base64)"
  base64 "$input"
  { echo "$what: $(basename "$input"), $(stat -c %s "$input") bytes (base64)"; base64 "$input"; } >> "$findings"
  status=1
done
exit $status
