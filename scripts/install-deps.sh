#!/usr/bin/env bash
# Installs the Debian packages that building and testing need. Run as root on Debian 12.
set -euo pipefail
packages=(
  build-essential cmake ninja-build ccache pkg-config
  clang libclang-rt-14-dev lld
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libicu-dev zlib1g-dev libjpeg62-turbo-dev qpdf libssl-dev libxml2-dev libxml2-utils
  gzip python3
  qt6-base-dev qt6-image-formats-plugins fonts-liberation2 fonts-urw-base35 libfontconfig-dev libfreetype-dev fonts-dejavu-core libgif-dev libuemf-dev libwmf-bin libreoffice-draw-nogui libreoffice-writer-nogui
  python3
  libgsf-bin
  vsftpd python3-pyftpdlib python3-openssl openssl
  libsqlite3-dev sqlite3 unixodbc-dev libsqliteodbc odbc-postgresql tdsodbc postgresql libldap-dev slapd ldap-utils
  xvfb xauth xdotool xclip imagemagick tesseract-ocr tesseract-ocr-eng python3-pyatspi
  libcups2-dev cups cups-client printer-driver-cups-pdf poppler-utils
  desktop-file-utils shared-mime-info xdg-utils libfile-mimeinfo-perl man-db
  libzip-dev libreoffice-impress-nogui
  chromium
  python3-docx
  libxlsxwriter-dev libreoffice-calc-nogui python3-msoffcrypto-tool python3-uno python3-openpyxl
  python3-aiosmtpd
  python3-pil
  libhunspell-dev hunspell-en-us
  attr
  # systemd-analyze checks the scheduler's unit files and calendar expressions.
  systemd
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  # Another installation may hold the package lock for a while: wait for it rather than fail.
  apt-get -o DPkg::Lock::Timeout=600 update -qq
  apt-get -o DPkg::Lock::Timeout=600 install -y -qq "${missing[@]}"
fi
# The SQL Server sources reach their servers through FreeTDS's driver under the name "FreeTDS".
if ! odbcinst -q -d -n FreeTDS >/dev/null 2>&1; then
  printf '[FreeTDS]\nDescription=TDS driver (Sybase/MS SQL)\nDriver=libtdsodbc.so\n' >/tmp/zt-freetds.ini
  odbcinst -i -d -f /tmp/zt-freetds.ini >/dev/null
  rm -f /tmp/zt-freetds.ini
fi
