#!/usr/bin/env bash
# Made once, and committed: the installation's templates and example chart (Zentara7/data/Templates,
# Zentara7/data/Charts) as make_installed_data writes them from the bundled sample. Run again after
# changing the file format: make-installed-data.sh [build-dir]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../../.." && pwd)
dir=${1:-$top/build/check}
cmake --build "$dir" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-2}" --target make_installed_data
rm -rf "$here/../Templates" "$here/../Charts"
"$dir/bin/make_installed_data" "$top/testdata/sample/sample.ztx" "$here/.."
