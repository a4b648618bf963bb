#!/usr/bin/env bash
# Sets everything up, builds once with clang, AddressSanitizer and UndefinedBehaviorSanitizer (the
# libraries instrumented for libFuzzer too, the windows and publishing layers that no fuzz target
# reads through unoptimised and without the fuzzer's coverage, the sources compiled in batches), fuzzes each
# reader of outside input within a short total budget, then runs every test, the fuzz seeds
# replayed among them; CTest's summary comes last.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/install-deps.sh"
build=$top/build/check
CC=clang CXX=clang++ bash "$top/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-gline-tables-only -O1" \
  -DCMAKE_C_FLAGS_DEBUG="-gline-tables-only -O1" -DZT_SANITIZE=ON -DZT_FUZZ=ON -DZT_UNITY_BUILD=ON \
  "-DZT_UNFUZZED_LAYER_OPTIONS=-O0;-fno-sanitize=fuzzer-no-link"
fuzzed=0
bash "$top/scripts/fuzz.sh" "$build" || fuzzed=1
cd "$build"
tested=0
ctest -j "$(nproc)" --output-on-failure || tested=1
if [ $fuzzed -ne 0 ]; then
  echo "fuzzing found a failing input (printed in full above):"
  cat "$build/fuzz-findings.txt"
fi
exit $(( fuzzed | tested ))
