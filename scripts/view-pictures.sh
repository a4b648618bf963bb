#!/usr/bin/env bash
# Shows the bundled sample on a virtual display and saves the pictures as PNG: in a chart view (at
# fit, at 200 %, with a box selected and with a field editor open) and in the program's chart window
# (opened, a box clicked, text typed into its editor, and after Enter and Undo), and the import
# wizard's pages, also as the program shows them for a text file, a workbook and Data > Import Data
# (one folder each, with the new chart's window, and one for a new ODBC source with the ODBC
# wizard's pages), and the charts imported from SQLite and PostgreSQL over ODBC and from LDAP:
# view-pictures.sh <build-dir> [folder]
set -euo pipefail
build=$1
out=${2:-$build/view-pictures}
mkdir -p "$out"
# Under the sanitizers the desktop libraries' own leaks are not ours.
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/ui-demo.lsan${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
show() {
  ZT_VIEW_PICTURES="$out" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" "$@"
}
show "$build/bin/ZTChartTests" --gtest_filter='SampleViewTest.*'
show "$build/bin/Zentara7Tests" --gtest_filter='ChartWindowPicturesTest.*'
show "$build/bin/ZT5WizardTests" --gtest_filter='ImportWizardWalkTest.*'
# It starts its own virtual displays.
ZT_VIEW_PICTURES="$out" "$build/bin/Zentara7Tests" --gtest_filter='FileImportRunTest.OnAVirtual*:OdbcImportRunTest.*'
# The database servers are the tests' CTest fixtures.
ZT_VIEW_PICTURES="$out" ctest --test-dir "$build" -R 'OdbcSourceTests:OdbcPostgresTest|LdapSourceTests:LdapImportRunTest' >/dev/null
ls "$out"/*.png "$out"/*/*.png
