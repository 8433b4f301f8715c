# The demo's program folder and web store, shared by scripts/demo and scripts/screenshot.
# Sourced, not run: the caller sets root (the checkout), home (the program folder), store
# (the simulator's folder) and sim_pid="" before calling these.

# A fresh program folder: the embedded demo back office and subsidiary 1 with its working
# folder and archive.
make_program_folder() {
  rm -rf "$home"
  mkdir -p "$home/TovWeb/1/Archive"
  db/make-demo-db "$home"
}

# ---- the web store simulator ------------------------------------------------------------

stop_store() {
  if [ -n "$sim_pid" ]; then
    kill "$sim_pid" 2>/dev/null || true
    wait "$sim_pid" 2>/dev/null || true
    sim_pid=""
  fi
}

# Starts the simulator with its demo accounts and waits for its "READY ..." line, which
# names its ports (sftp_port, dev_sftp_port, http_port).
start_store() {
  mkdir -p "$store"
  /usr/bin/python3 tools/webstore_sim.py "$store" >"$home/store.ready" 2>"$home/store.log" &
  sim_pid=$!
  trap stop_store EXIT
  for _ in $(seq 300); do
    grep -q '^READY' "$home/store.ready" 2>/dev/null && break
    kill -0 "$sim_pid" 2>/dev/null || { cat "$home/store.log" >&2; exit 1; }
    sleep 0.1
  done
  local ready
  ready=$(grep '^READY' "$home/store.ready") || { echo "the simulator did not start" >&2; exit 1; }
  for pair in ${ready#READY }; do declare -g "store_${pair%%=*}=${pair#*=}"; done
  echo "== web store simulator in $store (SFTP port $store_sftp_port, HTTP port $store_http_port)"
}

# Web.ini of subsidiary 1 pointed at the simulator, and the product import's access word
# beside it, readable by its owner only.
write_settings() {
  local ini="$home/TovWeb/1/Web.ini"
  cp "$root/tools/demo/Web.ini" "$ini"
  chmod 600 "$ini"  # it holds passwords: the program refuses to start otherwise
  cat >>"$ini" <<INI

[Database]
Host=127.0.0.1:$store_http_port
SFTPPort=$store_sftp_port
ClientDir=
HTTPDir=
Username=shop
Password=shop-password
APIKey=demo-api-key
devHost=127.0.0.1
devSFTPPort=$store_dev_sftp_port
devUsername=shopdev
devPassword=shopdev-password

[ECM]
PathToECM=$home/ECM/ecmproc.exe
InRcvdFolder=$home/ECM/Inbound
INI
  (umask 077 && echo "demo-access-word" >"$home/TovWeb/1/import_access_word")
}
