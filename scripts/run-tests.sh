#!/usr/bin/env bash
# Sets everything up, fuzzes each reader of outside input for a short time, then builds with
# AddressSanitizer and UndefinedBehaviorSanitizer and runs every test; CTest's summary comes last.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/install-deps.sh"
bash "$top/scripts/fuzz.sh"
bash "$top/scripts/build.sh" "$top/build/asan" -DCMAKE_BUILD_TYPE=Debug -DZT_SANITIZE=ON
cd "$top/build/asan"
ctest -j "$(nproc)" --output-on-failure
