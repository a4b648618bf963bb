#!/usr/bin/env bash
# Made once, and committed: each libreoffice*.rtf is LibreOffice Writer's RTF of the .html beside it.
set -euo pipefail
cd "$(dirname "$0")"
profile=$(mktemp -d)
out=$(mktemp -d)
trap 'rm -rf "$profile" "$out"' EXIT
timeout 120 soffice -env:UserInstallation="file://$profile" --headless \
  --convert-to 'rtf:Rich Text Format' --outdir "$out" libreoffice*.html
for made in "$out"/*.rtf; do cp "$made" .; done
