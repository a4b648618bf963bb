#!/usr/bin/env bash
# Builds the fuzz targets with clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs each for a bounded time from its seeds. ZT_FUZZ_SECONDS sets the time per target.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=$top/build/fuzz
seconds=${ZT_FUZZ_SECONDS:-20}
cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZT_FUZZ=ON -DZT_TESTS=OFF \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache
cmake --build "$dir" --target zt_fuzz -j "$(nproc)"
mkdir -p "$dir/artifacts"
for seeds in "$top"/fuzz/corpus/*/; do
  name=$(basename "$seeds")
  # New inputs go to a scratch corpus; the seeds in the tree stay as they are.
  mkdir -p "$dir/corpus/$name"
  echo "fuzzing $name for ${seconds}s"
  "$dir/bin/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$dir/artifacts/$name-" "$dir/corpus/$name" "$seeds"
done
