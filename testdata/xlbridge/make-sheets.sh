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
# The protected fixtures, password "Geheim-42": the .xlsx ones encrypted by make_protected.py
# (agile and standard encryption), the .xls one of RC4 saved by LibreOffice through python3-uno and
# one of RC4 CryptoAPI encrypted by make_protected.py; msoffcrypto-tool decrypts each again.
for method in agile standard; do
  out=protected.xlsx
  [ $method = standard ] && out=protected-standard.xlsx
  /usr/bin/python3 make_protected.py value-map.xlsx $out Geheim-42 $method
  msoffcrypto-tool -p Geheim-42 $out "$work/decrypted.xlsx"
  cmp "$work/decrypted.xlsx" value-map.xlsx
done
soffice --headless --norestore -env:UserInstallation=file://"$work/profile" --accept="pipe,name=ztprotect;urp;" >/dev/null 2>&1 &
office=$!
/usr/bin/python3 save_protected.py "$PWD/value-map.xlsx" "$work/protected.xls" "MS Excel 97" Geheim-42
kill $office
cp "$work/protected.xls" protected.xls
msoffcrypto-tool -p Geheim-42 protected.xls "$work/decrypted.xls"
/usr/bin/python3 make_protected.py value-map.xls protected-cryptoapi.xls Geheim-42 rc4-cryptoapi
msoffcrypto-tool -p Geheim-42 protected-cryptoapi.xls "$work/decrypted-cryptoapi.xls"
# The staff workbooks of the import tests, protected for a whole import through the wizard.
/usr/bin/python3 make_protected.py ../import/staff-office.xlsx protected-staff.xlsx Geheim-42 agile 1000
msoffcrypto-tool -p Geheim-42 protected-staff.xlsx "$work/decrypted-staff.xlsx"
cmp "$work/decrypted-staff.xlsx" ../import/staff-office.xlsx
/usr/bin/python3 make_protected.py ../import/staff-office.xls protected-staff.xls Geheim-42 rc4-cryptoapi
msoffcrypto-tool -p Geheim-42 protected-staff.xls "$work/decrypted-staff.xls"
# Protected seeds of the workbook readers' fuzz target; few key-derivation rounds keep each run quick.
corpus=../../fuzz/corpus/WorkbookReadFuzz
/usr/bin/python3 make_protected.py value-map.xlsx $corpus/protected-agile Geheim-42 agile 1000
/usr/bin/python3 make_protected.py no-header.xlsx $corpus/protected-standard Geheim-42 standard
cp protected.xls $corpus/protected-xls
