#!/usr/bin/env bash
# Made once, and committed: sample.ztx is what examples/sample_project.cpp builds through the
# project's commands. Run again after changing the program: make-sample-project.sh [build-dir]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
dir=${1:-$top/build/release}
export CCACHE_BASEDIR=$top CCACHE_NOHASHDIR=1
cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache \
  -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$dir" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-2}" --target sample_project
"$dir/bin/sample_project" "$here/sample.ztx"
