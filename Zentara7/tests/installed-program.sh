#!/usr/bin/env bash
# Installs the build tree into a fresh prefix and checks that the program runs from there: its
# programs, libraries, plug-ins, data, desktop entry, file types and icon are where a Linux user
# expects them, nothing is taken from the build tree, it prints the sample into a PDF file,
# publishes it through every publisher (PDF, HTML, PowerPoint, Word), uploads a site to a local FTP
# server, mails a stored job's document through a local SMTP server and imports a text file
# through its adapter, all without LD_LIBRARY_PATH. The servers and the stored job come from the
# program's test, run against this install.
# installed-program.sh <build-dir> <sample project> <staff text file> <the program's test program>
set -euo pipefail
build=$(cd "$1" && pwd)
sample=$(realpath "$2")
staff=$(realpath "$3")
tests=$(realpath "$4")
source=$(cd "$(dirname "$0")/../.." && pwd)
root=$(mktemp -d /tmp/zt-install-XXXXXX)
trap 'rm -rf "$root"' EXIT
prefix=$root/prefix
cmake --install "$build" --prefix "$prefix" > "$root/install.log"

fail() { echo "installed-program: $*" >&2; exit 1; }
libraries=$prefix/lib/zentara7
plugins=$libraries/plugins
for file in bin/zentara7 bin/zentara7-publisher bin/zentara7-mailsender bin/zentara7-sysinfo \
    lib/zentara7/libVLZtxx.so lib/zentara7/libVLZtml.so lib/zentara7/libZT5Wizard.so lib/zentara7/libPlatformCore.so \
    lib/zentara7/plugins/libPubDataPort.so lib/zentara7/plugins/libPdfOut.so lib/zentara7/plugins/libHtmlOut.so \
    lib/zentara7/plugins/libSlidesOut.so lib/zentara7/plugins/libDocOut.so lib/zentara7/plugins/libTxtSource.so \
    share/zentara7/ztml.xsd share/zentara7/ZtLiteML.xsd share/zentara7/HtmlData/ZentaraHTMLBanner.html \
    share/zentara7/en/predefinedfields.xml share/applications/zentara7.desktop \
    share/mime/packages/zentara7.xml share/icons/hicolor/scalable/apps/zentara7.svg share/man/man1/zentara7.1; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done
# The templates and example chart that a user's first start copies.
for file in "Templates/Classic.ztxt" "Templates/Box/Photo Box.ztxt" "Templates/Branch/Company.ztxt" \
    "Charts/Sample Organization.ztx"; do
  [ -f "$prefix/share/zentara7/$file" ] || fail "share/zentara7/$file is not installed"
done
# bin/ holds programs only, and no test library is installed.
for file in "$prefix"/bin/*; do
  case $(basename "$file") in
    zentara7|zentara7-publisher|zentara7-mailsender|zentara7-sysinfo) ;;
    *) fail "bin/ holds $(basename "$file")" ;;
  esac
done
installed_libraries=$(ls "$libraries" "$plugins")
if grep -q 'Test\|Fake' <<< "$installed_libraries"; then fail "test libraries are installed: $installed_libraries"; fi
desktop-file-validate "$prefix/share/applications/zentara7.desktop"
for extension in ztx ztxt glx zts ztml; do
  grep -q "pattern=\"\*\.$extension\"" "$prefix/share/mime/packages/zentara7.xml" || fail "no file type for .$extension"
done
update-mime-database "$prefix/share/mime" > /dev/null 2>&1 || fail "the file types do not build a MIME database"

# Nothing installed points into the build tree, every run path is relative to its file, and every
# library the programs, libraries and plug-ins need is found.
for file in "$prefix"/bin/* "$libraries"/*.so "$plugins"/*.so; do
  paths=$(readelf -d "$file" | sed -n 's/.*R\(UN\)\?PATH.*\[\(.*\)\]/\2/p')
  case $file in
    "$prefix"/bin/*) expected='$ORIGIN/../lib/zentara7' ;;
    "$plugins"/*) expected='$ORIGIN/..' ;;
    *) expected='$ORIGIN' ;;
  esac
  [ "$paths" = "$expected" ] || fail "$file has the run path '$paths', not '$expected'"
  needed=$(env -u LD_LIBRARY_PATH ldd "$file")
  if grep -q "not found" <<< "$needed"; then fail "$file misses libraries: $needed"; fi
  if grep -q "$build" <<< "$needed"; then fail "$file loads libraries from the build tree: $needed"; fi
done

manual=$(man -l "$prefix/share/man/man1/zentara7.1" 2> "$root/man.log") || fail "the manual page does not show: $(cat "$root/man.log")"
[ ! -s "$root/man.log" ] || fail "the manual page has faults: $(cat "$root/man.log")"
for item in -NoLaunch -pass .ldap .odbc; do
  grep -q -- "$item" <<< "$manual" || fail "the manual page does not name $item"
done

mkdir -p "$root/registry" "$root/data" "$root/config" "$root/runtime" "$root/opener" "$root/work"
chmod 700 "$root/runtime"
# A published site opens in the browser: here a desktop opener that does nothing.
printf '#!/bin/sh\nexit 0\n' > "$root/opener/xdg-open"
chmod 700 "$root/opener/xdg-open"
cp "$sample" "$root/work/sample.ztx"
cp "$staff" "$root/work/staff.csv"
# A sanitized program's leak checker may trip over the thread-local data of a plug-in it loaded.
asan=${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}intercept_tls_get_addr=0
installed() {
  (cd "$root/work" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LD_LIBRARY_PATH -u ZT_BATCH \
    HOME="$root" ZT_REGISTRY_ROOT="$root/registry" XDG_DATA_HOME="$root/data" XDG_CONFIG_HOME="$root/config" \
    XDG_RUNTIME_DIR="$root/runtime" TMPDIR="$root/runtime" PATH="$root/opener:$PATH" ASAN_OPTIONS="$asan" \
    "$prefix/bin/zentara7" "$@") > "$root/run.log" 2>&1 || { cat "$root/run.log" >&2; return 1; }
}

installed -pt sample.ztx ZT ZT "FILE:$root/work/printed.pdf" || fail "the installed program failed to print"
installed --help || fail "the installed program's --help failed"
grep -q '^Usage: zentara7' "$root/run.log" || fail "the installed program's --help printed no usage"
pages=$(pdfinfo "$root/work/printed.pdf" | sed -n 's/^Pages: *//p')
[ "$pages" = 1 ] || fail "the printed sample has ${pages:-no} pages"

# The parts of an Office package.
parts() { python3 -c 'import sys, zipfile; print("\n".join(zipfile.ZipFile(sys.argv[1]).namelist()))' "$1"; }

# Every publisher, from the plug-in folder of the install.
installed -ppdf sample.ztx "$root/work/out.pdf" -q || fail "the installed program failed to publish a PDF file"
grep -q "Helen Carter" <<< "$(pdftotext "$root/work/out.pdf" -)" || fail "the published PDF file lacks the sample's boxes"
mkdir -p "$root/work/site"
installed -phtml sample.ztx "$root/work/site/org.html" -q || fail "the installed program failed to publish a site"
[ -f "$root/work/site/org/Persons.html" ] && [ -f "$root/work/site/org/ZentaraHTMLBanner.html" ] ||
  fail "the published site lacks its pages: $(find "$root/work/site")"
installed -ppp sample.ztx "$root/work/out.pptx" -q || fail "the installed program failed to publish a presentation"
grep -qx "ppt/presentation.xml" <<< "$(parts "$root/work/out.pptx")" || fail "the presentation is no .pptx package"
installed -pw sample.ztx "$root/work/out.docx" -q || fail "the installed program failed to publish a document"
grep -qx "word/document.xml" <<< "$(parts "$root/work/out.docx")" || fail "the document is no .docx package"

empty=$(python3 -c 'import sys, zipfile
for name in sys.argv[1:]:
    print("\n".join(i.filename for i in zipfile.ZipFile(name).infolist() if "/media/" in i.filename and i.file_size == 0))' \
  "$root/work/out.pptx" "$root/work/out.docx")
[ -z "${empty//$'\n'/}" ] || fail "the Office documents hold empty pictures: $empty"

# An upload to a local FTP server and a stored job mailed through a local SMTP server.
(cd "$source" && env -u LD_LIBRARY_PATH ZT_INSTALLED_PREFIX="$prefix" "$tests" \
  --gtest_filter='InstalledProgramTest.*') > "$root/servers.log" 2>&1 ||
  { cat "$root/servers.log" >&2; fail "the installed program failed to upload or to mail"; }
grep -q '^\[  PASSED  \] 1 test' "$root/servers.log" || { cat "$root/servers.log" >&2; fail "the upload and mail test did not run"; }

# An import through the text adapter of the plug-in folder.
installed -q -i staff.csv staff.ztx || fail "the installed program failed to import a text file"
[ -s "$root/work/staff.ztx" ] || fail "the import wrote no project"
echo "installed-program: the program in $prefix printed, published every kind, uploaded, mailed and imported"
