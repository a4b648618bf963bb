#!/usr/bin/env bash
# private-cups.sh COMMAND...: runs COMMAND against a CUPS scheduler of its own. The scheduler
# listens on a socket in a temporary root and holds one CUPS-PDF queue, its default printer.
# COMMAND sees CUPS_SERVER (the socket), ZT_CUPS_QUEUE (the queue's name) and ZT_CUPS_OUT (the
# folder where the queue leaves its PDF files). The scheduler stops and the root goes when COMMAND
# ends; the script ends with COMMAND's status, or fails with a message when CUPS or CUPS-PDF
# (scripts/install-deps.sh installs both) cannot be used here.
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 COMMAND..." >&2; exit 2; }
backend=/usr/lib/cups/backend/cups-pdf
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
system_conf=/etc/cups/cups-pdf.conf
# The scheduler's tools live in sbin, which a non-login shell's PATH may leave out.
cupsd=/usr/sbin/cupsd
lpadmin=/usr/sbin/lpadmin
fail() { echo "private-cups.sh: $*" >&2; exit 1; }
[ -x "$cupsd" ] && [ -x "$lpadmin" ] || fail "no CUPS scheduler ($cupsd, $lpadmin)"
[ -f "$backend" ] && [ -f "$ppd" ] || fail "no CUPS-PDF queue driver ($backend, $ppd)"
# The backend runs as root only, so without root there is no queue to print to.
[ "$(id -u)" -eq 0 ] || fail "the CUPS-PDF backend needs root"

root=$(mktemp -d /tmp/zt-cups-XXXXXX)
chmod 755 "$root"
mkdir -p "$root"/{spool,cache,state,log,out,pdf-spool}
chmod 777 "$root"/{spool,cache,state,log}
scheduler=
shared=
cleanup() {
  set +e
  [ -z "$scheduler" ] || { kill "$scheduler" 2> /dev/null || true; wait "$scheduler" 2> /dev/null || true; }
  # What the queue left in a shared folder (see below) goes too.
  [ -z "$shared" ] || comm -13 "$root/before" <(ls -A "$ZT_CUPS_OUT" 2> /dev/null | sort) |
    while IFS= read -r name; do rm -f -- "$ZT_CUPS_OUT/$name"; done
  [ "$shared" != folder ] || rmdir "$ZT_CUPS_OUT" 2> /dev/null
  rm -rf "$root"
}
trap cleanup EXIT

cat > "$root/cupsd.conf" << CONF
Listen $root/cups.sock
LogLevel warn
Browsing No
WebInterface No
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
CONF
cat > "$root/cups-files.conf" << CONF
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
# CUPS-PDF reads its settings only from the system's folder. In a mount namespace of the
# scheduler's own, a file of ours stands in for them, so that the PDF files land in the root.
cat > "$root/cups-pdf.conf" << CONF
Out $root/out
AnonDirName $root/out
Spool $root/pdf-spool
Log $root/log
UserUMask 0022
CONF
export ZT_CUPS_OUT=$root/out
start=("$cupsd" -f -c "$root/cupsd.conf" -s "$root/cups-files.conf")
if [ -f "$system_conf" ] &&
  unshare -m --propagation private mount --bind "$root/cups-pdf.conf" "$system_conf" 2> /dev/null; then
  unshare -m --propagation private sh -c 'mount --bind "$1" "$2" && shift 2 && exec "$@"' sh \
    "$root/cups-pdf.conf" "$system_conf" "${start[@]}" &
else
  # Without a namespace the system's settings hold: their output folder for this user, where
  # only the files that appear while COMMAND runs are removed afterwards.
  out=$(sed -n 's/^Out[[:space:]]\+//p' "$system_conf" 2> /dev/null | tail -n 1)
  out=${out:-/var/spool/cups-pdf/\$\{USER\}}
  home=$(getent passwd "$(id -un)" | cut -d: -f6)
  out=${out//\$\{HOME\}/$home}
  export ZT_CUPS_OUT=${out//\$\{USER\}/$(id -un)}
  { ls -A "$ZT_CUPS_OUT" 2> /dev/null || true; } | sort > "$root/before"
  shared=files
  [ -d "$ZT_CUPS_OUT" ] || shared=folder
  "${start[@]}" &
fi
scheduler=$!
export CUPS_SERVER=$root/cups.sock ZT_CUPS_QUEUE=ZTPDF
unset LPDEST PRINTER
for _ in $(seq 100); do [ -S "$CUPS_SERVER" ] && break; sleep 0.1; done
[ -S "$CUPS_SERVER" ] || { echo "the scheduler did not start" >&2; cat "$root/log/error_log" >&2; exit 1; }
"$lpadmin" -p "$ZT_CUPS_QUEUE" -E -v cups-pdf:/ -P "$ppd" 2> /dev/null
"$lpadmin" -d "$ZT_CUPS_QUEUE"
status=0
"$@" || status=$?
exit $status
