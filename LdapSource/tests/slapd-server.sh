#!/usr/bin/env bash
# Starts or stops the directory server of the LDAP adapter's tests:
#   slapd-server.sh start <state file>    slapd-server.sh stop <state file>
# slapd runs from a temporary folder on 127.0.0.1 and a free port, with a configuration made by
# slapadd from cn=config text and the entries of staff.ldif under dc=example,dc=org; the manager
# "cn=admin,dc=example,dc=org" has the password "secret", and searches return at most 50 entries
# to others. It also listens for ldaps:// on a second port, with a certificate for 127.0.0.1 from a
# test CA (ca.pem in the folder), and offers StartTLS. The state file holds the folder, the port
# and the ldaps port. Without slapd the start is skipped (77).
set -euo pipefail
action=$1 state=$2
here=$(cd "$(dirname "$0")" && pwd)

stop() {
  [ -f "$state" ] || return 0
  local dir
  dir=$(sed -n 1p "$state")
  if [ -f "$dir/slapd.pid" ]; then kill "$(cat "$dir/slapd.pid")" 2>/dev/null || true; fi
  for _ in $(seq 50); do [ -f "$dir/slapd.pid" ] || break; sleep 0.1; done
  rm -rf "$dir" "$state"
}
if [ "$action" = stop ]; then
  stop
  exit 0
fi

slapd=/usr/sbin/slapd slapadd=/usr/sbin/slapadd
if [ ! -x "$slapd" ] || [ ! -x "$slapadd" ]; then
  echo "slapd is not installed (scripts/install-deps.sh installs it)" >&2
  exit 77
fi
stop
dir=$(mktemp -d /tmp/zt-slapd.XXXXXX)
mkdir -p "$dir/config" "$dir/data"
free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
port=$(free_port)
tls_port=$(free_port)
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Zentara test CA" -keyout "$dir/ca.key" -out "$dir/ca.pem" \
  >/dev/null 2>&1
openssl req -newkey rsa:2048 -nodes -subj "/CN=127.0.0.1" -keyout "$dir/server.key" -out "$dir/server.csr" >/dev/null 2>&1
printf 'subjectAltName=IP:127.0.0.1\n' >"$dir/server.ext"
openssl x509 -req -in "$dir/server.csr" -CA "$dir/ca.pem" -CAkey "$dir/ca.key" -CAcreateserial -days 2 \
  -extfile "$dir/server.ext" -out "$dir/server.pem" >/dev/null 2>&1
hash=$(/usr/sbin/slappasswd -s secret)
cat >"$dir/config.ldif" <<LDIF
dn: cn=config
objectClass: olcGlobal
cn: config
olcPidFile: $dir/slapd.pid
olcTLSCACertificateFile: $dir/ca.pem
olcTLSCertificateFile: $dir/server.pem
olcTLSCertificateKeyFile: $dir/server.key

dn: cn=module{0},cn=config
objectClass: olcModuleList
cn: module{0}
olcModulePath: /usr/lib/ldap
olcModuleLoad: back_mdb

dn: cn=schema,cn=config
objectClass: olcSchemaConfig
cn: schema

include: file:///etc/ldap/schema/core.ldif
include: file:///etc/ldap/schema/cosine.ldif
include: file:///etc/ldap/schema/inetorgperson.ldif

dn: olcDatabase={1}mdb,cn=config
objectClass: olcDatabaseConfig
objectClass: olcMdbConfig
olcDatabase: {1}mdb
olcSuffix: dc=example,dc=org
olcRootDN: cn=admin,dc=example,dc=org
olcRootPW: $hash
olcDbDirectory: $dir/data
olcAccess: {0}to * by * read
olcLimits: {0}anonymous size=50
olcLimits: {1}dn.exact="cn=reader,ou=a,dc=example,dc=org" size=3
LDIF
"$slapadd" -n 0 -F "$dir/config" -l "$dir/config.ldif" >/dev/null 2>&1
"$slapadd" -n 1 -F "$dir/config" -l "$here/staff.ldif" >/dev/null 2>&1
if ! "$slapd" -F "$dir/config" -h "ldap://127.0.0.1:$port/ ldaps://127.0.0.1:$tls_port/" 2>"$dir/log"; then
  cat "$dir/log" >&2
  rm -rf "$dir"
  exit 77
fi
for _ in $(seq 100); do
  ldapsearch -x -H "ldap://127.0.0.1:$port/" -b dc=example,dc=org -s base >/dev/null 2>&1 && break
  sleep 0.1
done
printf '%s\n%s\n%s\n' "$dir" "$port" "$tls_port" >"$state"
