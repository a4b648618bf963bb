#!/bin/sh
# Makes the workbook fixtures of the workbook adapter's tests: staff-writer.xlsx by the
# libxlsxwriter generator beside this script, and staff-office.xlsx, the same workbook saved again
# by LibreOffice Calc, so that two writers' workbooks are read.
set -e
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc make_staff_workbook.c -lxlsxwriter -o "$work/make_staff_workbook"
(cd "$work" && ./make_staff_workbook)
cp "$work/staff-writer.xlsx" staff-writer.xlsx
soffice --headless -env:UserInstallation=file://"$work/profile" --convert-to xlsx:"Calc MS Excel 2007 XML" \
  --outdir "$work/office" staff-writer.xlsx >/dev/null
cp "$work/office/staff-writer.xlsx" staff-office.xlsx
soffice --headless -env:UserInstallation=file://"$work/profile" --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76' \
  --outdir "$work/text" staff-writer.xlsx >/dev/null
cp "$work/text/staff-writer.csv" staff.csv
soffice --headless -env:UserInstallation=file://"$work/profile" --convert-to xls:"MS Excel 97" \
  --outdir "$work/office" staff-writer.xlsx >/dev/null
cp "$work/office/staff-writer.xls" staff-office.xls
