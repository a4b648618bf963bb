#!/usr/bin/env bash
# Configures and builds one build tree: build.sh <build-dir> <cmake options...>
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=$1; shift
cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache "$@"
cmake --build "$dir" -j "$(nproc)"
