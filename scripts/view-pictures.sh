#!/usr/bin/env bash
# Shows the bundled sample in a chart view on a virtual display (at fit, at 200 %, with a box
# selected and with a field editor open) and saves the pictures as PNG:
# view-pictures.sh <build-dir> [folder]
set -euo pipefail
build=$1
out=${2:-$build/view-pictures}
mkdir -p "$out"
# Under the sanitizers the desktop libraries' own leaks are not ours.
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/ui-demo.lsan${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
ZT_VIEW_PICTURES="$out" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" \
  "$build/bin/ZTChartTests" --gtest_filter='SampleViewTest.*'
ls "$out"/*.png
