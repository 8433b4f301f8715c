#!/usr/bin/env bash
# Kills the program with SIGKILL at many moments of an export and an import, then runs each
# once more without a kill, and checks what a kill must never leave: a temporary or partial
# file in a folder the store or ECM reads, an order imported twice or not at all, a lock that
# stops the next run. Too slow for the test suite; run it by hand after a build:
#   tests/kill_test.sh [KILLS] [FOLDER]     (default 40 kills, a temporary folder)
# It uses build/ci (the program), tools/ (the store simulator and the ECM stand-in) and the
# embedded demo back office; it prints what it found and ends non-zero on a fault.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
kills=${1:-40}
home=$(realpath -m "${2:-$(mktemp -d /tmp/quorb-kill.XXXXXX)}")
store="$home/store"
program="$root/build/ci/src/app/quorbsynch"
working="$home/TovWeb/1"
inbound="$home/ECM/Inbound"
sim_pid=""

stop_store() { [ -z "$sim_pid" ] || { kill "$sim_pid" 2>/dev/null; wait "$sim_pid" 2>/dev/null; } || true; }
trap stop_store EXIT

rm -rf "$home"
mkdir -p "$working/Archive" "$inbound" "$store"
db/make-demo-db "$home" >/dev/null
cp tools/ecmproc.exe "$home/ECM/ecmproc.exe"
printf 'inbound=%s\nbackoffice=sqlite\nfile=%s\n' "$inbound" "$home/rproods.db" >"$home/ECM/ecmproc.ini"

/usr/bin/python3 tools/webstore_sim.py "$store" >"$home/store.ready" 2>"$home/store.log" &
sim_pid=$!
for _ in $(seq 300); do grep -q '^READY' "$home/store.ready" 2>/dev/null && break; sleep 0.1; done
ready=$(grep '^READY' "$home/store.ready")
for pair in ${ready#READY }; do declare "store_${pair%%=*}=${pair#*=}"; done
cp tools/demo/orders.csv "$store/scenario/orders.csv"
# Web.ini holds passwords: the program starts only when nobody else may read it.
(umask 077 && cp tools/demo/Web.ini "$working/Web.ini")
cat >>"$working/Web.ini" <<INI

[Database]
Host=127.0.0.1:$store_http_port
SFTPPort=$store_sftp_port
Username=shop
Password=shop-password
APIKey=demo-api-key

[ECM]
PathToECM=$home/ECM/ecmproc.exe
InRcvdFolder=$inbound
INI
(umask 077 && echo "demo-access-word" >"$working/import_access_word")

run() { QUORBSYNCH_HOME="$home" "$program" /SBSNO 1 "$1" >>"$home/runs.log" 2>&1; }

# A kill at a random moment within the first 3 seconds of a run; the store takes its time
# over the scripts now and then, so kills also land while a script works.
for i in $(seq "$kills"); do
  what=/EXPORT
  [ $((i % 2)) -eq 0 ] && what=/IMPORT
  if [ $((i % 3)) -eq 0 ]; then echo 1 >"$store/control/hang_http"; else rm -f "$store/control/hang_http"; fi
  QUORBSYNCH_HOME="$home" "$program" /SBSNO 1 "$what" >>"$home/runs.log" 2>&1 &
  pid=$!
  sleep "$(awk -v r="$RANDOM" 'BEGIN { printf "%.3f", r / 32767 * 3 }')"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  # ECM may outlive a killed run; let it finish before the next one.
  while pgrep -f "$home/ECM/ecmproc.exe" >/dev/null; do sleep 0.1; done
done
rm -f "$store/control/hang_http"

faults=0
fault() { echo "FAULT: $*"; faults=$((faults + 1)); }
run /EXPORT || fault "the clean export after the kills ended with status $?"
run /IMPORT || fault "the clean import after the kills ended with status $?"

leftovers=$(find "$store/live" "$working" "$inbound" -name '*.quorbsynch-part' -o -name '.*.tmp-*' | sort)
[ -z "$leftovers" ] || fault "temporary or partial files left: $leftovers"
for order in $(cut -d, -f1 tools/demo/orders.csv | tail -n +2 | sort -u); do
  n=$(sqlite3 "$home/rproods.db" "select count(*) from so where so_no = 'WEB$order'")
  [ "$n" = 1 ] || fault "order $order has $n sales orders"
done
changed=$(sqlite3 "$home/rproods.db" "select count(*) from tov_web where sbs_no = 1 and changed = 1 and sendtoweb = 1")
echo "$kills kills; items still waiting to be sent: $changed; runs logged in $home/runs.log"
[ "$faults" -eq 0 ] && echo "no fault found" || echo "$faults faults"
exit $((faults > 0))
