# A PostgreSQL server of our own on loopback, as the back-office tests and the benchmarks get
# one: data in a temporary folder, fresh passwords for the superuser and the program's two
# roles (reportuser, custom), stopped and removed when the calling script ends. Sourced, not
# run.
#   start_postgresql PORT     exports QUORB_TEST_PG_HOST, _PORT and the three passwords

as_postgres() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

start_postgresql() {
  pg_port=$1
  pg_bin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)
  pg_dir=$(mktemp -d /tmp/quorb-pg.XXXXXX)
  trap stop_postgresql EXIT
  [ "$(id -u)" -eq 0 ] && chown postgres:postgres "$pg_dir"
  export QUORB_TEST_PG_HOST=127.0.0.1 QUORB_TEST_PG_PORT=$pg_port
  export QUORB_TEST_PG_ADMIN_PASSWORD=$(new_password)
  export QUORB_TEST_PG_REPORTUSER_PASSWORD=$(new_password)
  export QUORB_TEST_PG_CUSTOM_PASSWORD=$(new_password)
  (umask 077 && echo "$QUORB_TEST_PG_ADMIN_PASSWORD" >"$pg_dir/pw")
  [ "$(id -u)" -eq 0 ] && chown postgres:postgres "$pg_dir/pw"
  as_postgres "$pg_bin/initdb" -D "$pg_dir/data" -U postgres --auth-host=scram-sha-256 \
    --auth-local=scram-sha-256 --pwfile="$pg_dir/pw" --no-sync -E UTF8 --locale=C.UTF-8 >/dev/null
  as_postgres "$pg_bin/pg_ctl" -D "$pg_dir/data" -l "$pg_dir/server.log" -w \
    -o "-p $pg_port -k $pg_dir -c listen_addresses=127.0.0.1" start >/dev/null
  PGPASSWORD=$QUORB_TEST_PG_ADMIN_PASSWORD psql -h 127.0.0.1 -p "$pg_port" -U postgres -q \
    -v ON_ERROR_STOP=1 -d postgres \
    -c "CREATE ROLE reportuser LOGIN PASSWORD '$QUORB_TEST_PG_REPORTUSER_PASSWORD'" \
    -c "CREATE ROLE custom LOGIN PASSWORD '$QUORB_TEST_PG_CUSTOM_PASSWORD'"
}

stop_postgresql() {
  as_postgres "$pg_bin/pg_ctl" -D "$pg_dir/data" stop -m fast >/dev/null 2>&1 || true
  rm -rf "$pg_dir"
}

new_password() { od -An -N16 -tx1 /dev/urandom | tr -d ' \n'; }
