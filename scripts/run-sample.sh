#!/usr/bin/env bash
# Sets everything up, prints the bundled sample project to a PDF file through the program's command
# line (no window opens), and renders its chart to PNG, EMF and WMF. Builds the program and the
# rendering example, optimised and without sanitizers, in a build folder of their own.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/install-deps.sh"
export CCACHE_BASEDIR=$top CCACHE_NOHASHDIR=1
build=$top/build/sample
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZT_SANITIZE=OFF -DZT_FUZZ=OFF -DZT_TESTS=OFF \
  -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache
cmake --build "$build" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target zentara7 render_sample
out=$top/build/sample-output
mkdir -p "$out"
rm -f "$out/sample.pdf"
"$build/bin/zentara7" -pt "$top/testdata/sample/sample.ztx" ZT ZT "FILE:$out/sample.pdf"
echo "The sample project printed to $out/sample.pdf"
echo "The sample chart:"
"$build/bin/render_sample" "$top/testdata/sample/sample.ztx" "$top/build/sample-pictures"
