#!/usr/bin/env bash
# Writes template.potx from template.fodp with LibreOffice, in a profile of its own.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
soffice -env:UserInstallation=file://$profile --headless \
  --convert-to "potx:Impress Office Open XML Template" --outdir "$here" "$here/template.fodp"
