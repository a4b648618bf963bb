#!/usr/bin/env bash
# Installs the build tree into a fresh prefix and checks that the program runs from there: its
# libraries, plug-ins, data, desktop entry, file types and icon are in place, nothing is taken from
# the build tree, and it prints the sample into a PDF file.
# installed-program.sh <build-dir> <sample project>
set -euo pipefail
build=$(cd "$1" && pwd)
sample=$(realpath "$2")
root=$(mktemp -d /tmp/zt-install-XXXXXX)
trap 'rm -rf "$root"' EXIT
prefix=$root/prefix
cmake --install "$build" --prefix "$prefix" > "$root/install.log"

fail() { echo "installed-program: $*" >&2; exit 1; }
for file in bin/zentara7 bin/libVLZtxx.so bin/libVLZtml.so bin/libPubDataPort.so bin/libPdfOut.so bin/libZT5Wizard.so share/zentara7/ztml.xsd \
    share/zentara7/en/predefinedfields.xml share/applications/zentara7.desktop \
    share/mime/packages/zentara7.xml share/icons/hicolor/scalable/apps/zentara7.svg share/man/man1/zentara7.1; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done
desktop-file-validate "$prefix/share/applications/zentara7.desktop"
for extension in ztx ztxt glx zts ztml; do
  grep -q "pattern=\"\*\.$extension\"" "$prefix/share/mime/packages/zentara7.xml" || fail "no file type for .$extension"
done
update-mime-database "$prefix/share/mime" > /dev/null 2>&1 || fail "the file types do not build a MIME database"

# Nothing installed points into the build tree, and every library the program and its plug-ins
# need is found.
for file in "$prefix"/bin/*; do
  if readelf -d "$file" | grep -E 'R(UN)?PATH' | grep -q "$build"; then fail "$file looks into the build tree"; fi
  libraries=$(env -u LD_LIBRARY_PATH ldd "$file")
  if grep -q "not found" <<< "$libraries"; then fail "$file misses libraries: $libraries"; fi
  if grep -q "$build" <<< "$libraries"; then fail "$file loads libraries from the build tree: $libraries"; fi
done

manual=$(man -l "$prefix/share/man/man1/zentara7.1" 2> "$root/man.log") || fail "the manual page does not show: $(cat "$root/man.log")"
[ ! -s "$root/man.log" ] || fail "the manual page has faults: $(cat "$root/man.log")"
for item in -NoLaunch -pass .ldap .odbc; do
  grep -q -- "$item" <<< "$manual" || fail "the manual page does not name $item"
done

mkdir -p "$root/registry" "$root/data" "$root/config" "$root/runtime"
chmod 700 "$root/runtime"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LD_LIBRARY_PATH HOME="$root" ZT_REGISTRY_ROOT="$root/registry" \
  XDG_DATA_HOME="$root/data" XDG_CONFIG_HOME="$root/config" XDG_RUNTIME_DIR="$root/runtime" \
  "$prefix/bin/zentara7" -pt "$sample" ZT ZT "FILE:$root/sample.pdf" || fail "the installed program failed to print"
usage=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LD_LIBRARY_PATH HOME="$root" "$prefix/bin/zentara7" --help) ||
  fail "the installed program's --help failed"
grep -q '^Usage: zentara7' <<< "$usage" || fail "the installed program's --help printed no usage"
pages=$(pdfinfo "$root/sample.pdf" | sed -n 's/^Pages: *//p')
[ "$pages" = 1 ] || fail "the printed sample has ${pages:-no} pages"
echo "installed-program: the program in $prefix printed the sample"
