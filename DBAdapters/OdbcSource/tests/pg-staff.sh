#!/usr/bin/env bash
# Starts or stops the PostgreSQL server of the ODBC adapter's tests:
#   pg-staff.sh start <state file>    pg-staff.sh stop <state file>
# The server runs from a temporary folder on 127.0.0.1 and a free port, as the user postgres when
# run as root, and asks TCP logins for their password. It holds the database "staffdb" with a
# staff table of 50 rows and the login "reader", whose password holds ";" and "}". The state file
# holds the folder, the port and that password. Without PostgreSQL the start is skipped (77).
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

if [ -z "$bin" ]; then
  echo "PostgreSQL is not installed (scripts/install-deps.sh installs it)" >&2
  exit 77
fi
"$0" stop "$state"
dir=$(mktemp -d /tmp/zt-odbc-pg.XXXXXX)
chmod 755 "$dir"
[ "$(id -u)" = 0 ] && chown postgres "$dir"
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
password='pa;ss}w0rd'
as_owner "$bin/initdb" -D "$dir/data" -U postgres --auth-local=trust --auth-host=scram-sha-256 -E UTF8 \
  --locale=C.UTF-8 >/dev/null
if ! as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/log" -w \
  -o "-h 127.0.0.1 -p $port -k $dir -c fsync=off" start >/dev/null; then
  cat "$dir/log" >&2
  rm -rf "$dir"
  exit 77
fi
printf '%s\n%s\n%s\n' "$dir" "$port" "$password" >"$state"
psql=("$bin/psql" -h "$dir" -p "$port" -U postgres -v ON_ERROR_STOP=1 -q)
"${psql[@]}" -d postgres -c "CREATE ROLE reader LOGIN PASSWORD '$password'" -c "CREATE DATABASE staffdb OWNER reader"
"${psql[@]}" -d staffdb <<'SQL'
SET ROLE reader;
CREATE TABLE staff (id integer, name varchar(40), title varchar(40), managerid integer, hired date,
                    badge bigint, salary numeric(10,2));
INSERT INTO staff
  SELECT n, 'Person ' || n, CASE WHEN n % 7 = 0 THEN NULL ELSE 'Title ' || (n % 5) END,
         CASE WHEN n = 1 THEN NULL ELSE n / 2 END, DATE '2000-01-01' + n, 9007199254740990 + n, n * 100.25
  FROM generate_series(1, 50) AS n;
CREATE TABLE runs (note varchar(20));
CREATE VIEW chiefs AS SELECT id, name FROM staff WHERE managerid IS NULL;
SQL
