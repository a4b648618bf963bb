#!/bin/sh
# Makes the sheet fixtures of the Excel bridge's tests: the .xlsx files by the libxlsxwriter
# generator beside this script, and value-map.xls, the value-map workbook saved by LibreOffice.
set -e
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc make_sheets.c -lxlsxwriter -o "$work/make_sheets"
(cd "$work" && ./make_sheets)
cp "$work/value-map.xlsx" "$work/no-header.xlsx" "$work/security.xlsx" .
soffice --headless -env:UserInstallation=file://"$work/profile" --convert-to xls:"MS Excel 97" \
  --outdir "$work/office" value-map.xlsx >/dev/null
cp "$work/office/value-map.xls" value-map.xls
