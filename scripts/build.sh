#!/usr/bin/env bash
# Configures and builds one build tree: build.sh <build-dir> <cmake options...>
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=$1; shift
# Paths inside the tree are hashed relative to it, so a clone in another folder reuses the cache.
export CCACHE_BASEDIR=$top CCACHE_NOHASHDIR=1
# The test targets share precompiled headers, which the cache takes only when told to.
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache "$@"
cmake --build "$dir" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
