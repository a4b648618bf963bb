#!/usr/bin/env bash
# Prints through a real CUPS queue: a private scheduler on a socket of its own with a CUPS-PDF
# queue, and the chart printing test's queue case pointed at it. Skipped (77) without CUPS, and
# unless ZT_CUPS_TESTS=1 asks for it: the CUPS-PDF backend's conversion can take minutes.
set -euo pipefail
tests=$1
[ "${ZT_CUPS_TESTS:-0}" = 1 ] || exit 77
command -v cupsd > /dev/null && command -v lpadmin > /dev/null && [ -x /usr/lib/cups/backend/cups-pdf ] || exit 77
[ -f /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd ] || exit 77
root=$(mktemp -d /tmp/zt-cups-XXXXXX)
chmod 755 "$root"
mkdir -p "$root"/{spool,cache,state,log}
chmod 777 "$root"/{spool,cache,state,log}
cat > "$root/cupsd.conf" <<CONF
Listen $root/cups.sock
LogLevel warn
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
CONF
cat > "$root/cups-files.conf" <<CONF
ServerRoot $root
RequestRoot $root/spool
CacheDir $root/cache
StateDir $root/state
ErrorLog $root/log/error_log
AccessLog $root/log/access_log
PageLog $root/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
CONF
cupsd -f -c "$root/cupsd.conf" -s "$root/cups-files.conf" &
scheduler=$!
trap 'kill $scheduler 2>/dev/null; rm -rf "$root"' EXIT
export CUPS_SERVER=$root/cups.sock
for _ in $(seq 50); do [ -S "$CUPS_SERVER" ] && break; sleep 0.1; done
lpadmin -p ZTPDF -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd 2> /dev/null
ZT_TEST_QUEUE=ZTPDF QT_QPA_PLATFORM=offscreen "$tests" --gtest_filter='ChartPrintingTest.AQueuePrintsTheSamePages'
