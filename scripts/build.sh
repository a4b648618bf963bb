#!/usr/bin/env bash
# Configures and builds one build tree: build.sh <build-dir> <cmake options...>
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=$1; shift
# Paths inside the tree are hashed relative to it, so a clone in another folder reuses the cache.
export CCACHE_BASEDIR=$top CCACHE_NOHASHDIR=1
# Sources use precompiled headers, which the cache takes only when told to; the launcher gives
# each one a checksum that does not depend on the clone's folder.
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime CCACHE_PCH_EXTSUM=true
cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER_LAUNCHER="$top/scripts/compile.sh" \
  -DCMAKE_C_COMPILER_LAUNCHER="$top/scripts/compile.sh" "$@"
cmake --build "$dir" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
