#!/usr/bin/env bash
# Fails when a file includes another library's private header, or when a library or fuzz target
# includes a test stand-in. A library's private headers are those outside its include/ folder.
set -euo pipefail
top=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$top"
status=0
sources() { git ls-files -- '*.h' '*.hpp' '*.cpp' '*.cc' 2>/dev/null; }
libraries=$(git ls-files -- '*/CMakeLists.txt' | xargs grep -l 'add_library(' | xargs -n1 dirname | grep -v '^\(include\|testsupport\|fuzz\|bench\|examples\)$' | sort -u)
while IFS= read -r file; do
  while IFS= read -r included; do
    for lib in $libraries; do
      case $file in "$lib"/*) continue ;; esac  # a library sees its own headers
      if [ -f "$lib/$included" ] && [ ! -f "$lib/include/$included" ]; then
        echo "$file includes $included, private to $lib"; status=1
      fi
    done
    if [ -f "testsupport/$included" ]; then
      case $file in */tests/*|testsupport/*|bench/*) ;;
        *) echo "$file includes the test stand-in $included"; status=1 ;; esac
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(sources)
exit $status
