#!/usr/bin/env bash
# Sets everything up, prints the bundled sample project to a PDF file through the program's command
# line (no window opens), and renders its chart to PNG, EMF and WMF. Builds the program with its
# plug-ins and the examples, optimised and without sanitizers, in a build folder of their own.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/install-deps.sh"
build=$top/build/sample
# Everything: the program with its libraries, plug-ins and helper programs, and the examples.
bash "$top/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=Release -DZT_SANITIZE=OFF -DZT_FUZZ=OFF -DZT_TESTS=OFF
out=$top/build/sample-output
mkdir -p "$out"
rm -f "$out/sample.pdf"
"$build/bin/zentara7" -pt "$top/testdata/sample/sample.ztx" ZT ZT "FILE:$out/sample.pdf"
echo "The sample project printed to $out/sample.pdf"
echo "The sample chart:"
"$build/bin/render_sample" "$top/testdata/sample/sample.ztx" "$top/build/sample-pictures"
