#!/usr/bin/env bash
# Sets everything up and runs the engine's example on its bundled sample.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/install-deps.sh"
bash "$top/scripts/build.sh" "$top/build/release" -DCMAKE_BUILD_TYPE=Release
"$top/build/release/bin/engine_demo"
