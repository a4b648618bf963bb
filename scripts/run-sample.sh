#!/usr/bin/env bash
# Sets everything up and renders the bundled sample chart to PNG, EMF and WMF. Builds only the
# rendering program, optimised and without sanitizers.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/install-deps.sh"
export CCACHE_BASEDIR=$top CCACHE_NOHASHDIR=1
cmake -S "$top" -B "$top/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZT_SANITIZE=OFF -DZT_FUZZ=OFF -DZT_TESTS=OFF \
  -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache
cmake --build "$top/build/release" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target render_sample
echo "The sample chart:"
"$top/build/release/bin/render_sample" "$top/testdata/sample/sample.ztx" "$top/build/sample-pictures"
