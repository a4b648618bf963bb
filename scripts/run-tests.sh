#!/usr/bin/env bash
# Sets everything up, builds with AddressSanitizer and UndefinedBehaviorSanitizer, runs every test,
# then fuzzes each reader of outside input for a short time.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/install-deps.sh"
bash "$top/scripts/build.sh" "$top/build/asan" -DCMAKE_BUILD_TYPE=Debug -DZT_SANITIZE=ON
cd "$top/build/asan"
ctest -j "$(nproc)" --output-on-failure
bash "$top/scripts/fuzz.sh"
