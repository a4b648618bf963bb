#!/usr/bin/env bash
# Starts or stops the PostgreSQL server of the settings-database tests:
#   pg-server.sh start <state file> <provisioning sql>    pg-server.sh stop <state file>
# The server runs from a temporary folder on 127.0.0.1 and a free port, as the user postgres when
# run as root. It holds the provisioned database "zentara_template", from which each test copies
# its own database, and the logins alice, bob and O'Brien.
set -euo pipefail
action=$1 state=$2

bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
as_owner() {
  if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

if [ "$action" = stop ]; then
  [ -f "$state" ] || exit 0
  dir=$(sed -n 1p "$state")
  as_owner "$bin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null 2>&1 || true
  rm -rf "$dir" "$state"
  exit 0
fi

sql=$3
if [ -z "$bin" ]; then
  echo "PostgreSQL is not installed (scripts/install-deps.sh installs it)" >&2
  exit 1
fi
"$0" stop "$state"
dir=$(mktemp -d /tmp/ztdb-pg.XXXXXX)
chmod 755 "$dir"
[ "$(id -u)" = 0 ] && chown postgres "$dir"
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
as_owner "$bin/initdb" -D "$dir/data" -U postgres --auth=trust -E UTF8 --locale=C.UTF-8 >/dev/null
as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/log" -w \
  -o "-h 127.0.0.1 -p $port -k $dir -c fsync=off -c max_connections=200" start >/dev/null
printf '%s\n%s\n' "$dir" "$port" >"$state"
psql=("$bin/psql" -h 127.0.0.1 -p "$port" -U postgres -v ON_ERROR_STOP=1 -q)
"${psql[@]}" -d postgres -c "CREATE DATABASE zentara_template"
"${psql[@]}" -d zentara_template -f "$sql" >/dev/null
"${psql[@]}" -d postgres -c "CREATE ROLE alice LOGIN IN ROLE zentara_users" \
  -c "CREATE ROLE bob LOGIN IN ROLE zentara_users" -c "CREATE ROLE \"O'Brien\" LOGIN IN ROLE zentara_users"
