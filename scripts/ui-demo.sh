#!/usr/bin/env bash
# Shows the user-interface demo on a virtual display and saves the screen as PNG:
# ui-demo.sh <build-dir> [file.png]
set -euo pipefail
build=$1
out=${2:-$build/ui-demo.png}
# Under the sanitizers the desktop libraries' own leaks are not ours.
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/ui-demo.lsan${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 800x420x24 -dpi 96" "$build/bin/ui_demo" "$out"
echo "$out"
