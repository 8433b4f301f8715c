#!/usr/bin/python3
"""A web store stand-in on loopback: the file drop (SFTP) and the store's scripts (HTTP).

Tests and the demo start it; it is also the quickest way to watch QuorbSynch work before
pointing it at a real store.

    webstore_sim.py ROOT [--client-dir DIR] [--live-user U --live-password P]
                         [--dev-user U --dev-password P] [--api-key K] [--access-word W]
                         [--key-type TYPE] [--key-name NAME]
                         [--sftp-port N] [--dev-sftp-port N] [--http-port N]

It prints "READY sftp_port=N dev_sftp_port=N http_port=N" once it listens, and nothing after.

ROOT holds everything the store has:
  live/, dev/      what the live and the development SFTP account see as "/" (two listeners:
                   the live host and the development host); ClientDir lies inside them
  scenario/        files the export scripts publish when called: orders.csv, customers.csv,
                   registry_gifts_to_proretail.csv, registry_customers_to_proretail.csv
  control/         failure switches, read at every request (create or remove files):
                     refuse_login         every login is refused
                     break_transfer       file transfers break halfway (connection dropped);
                                          holding a name (e.g. images.tar), only transfers of
                                          files whose path holds it
                     http_status          holds a status (e.g. 500) every script answers with
                     no_end_marker        scripts answer without their closing text
                     hang_http, hang_sftp hold seconds to wait before answering
                     drop_after_commit    scripts do their work, then drop the connection
                                          without answering
                     confirm_only         holds the item SIDs the product import confirms
  keys/            host keys, kept so that a restart shows the same key
  catalogue.sqlite what the product import imported: for each item SID the fields of its
                   last imported line, one a line (print one with --show-item SID)
  requests.log     every script request, "path?query" one a line, in order of arrival

An export script copies its scenario file into both accounts' trees. An import script
reads the uploaded file from whichever tree received it last.
"""
import argparse
import asyncio
import csv
import io
import os
import shutil
import signal
import sqlite3
import sys
import threading
import time
import warnings
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import urlsplit

warnings.filterwarnings("ignore")  # the cryptography package's deprecation notices
import asyncssh  # noqa: E402

END_MARKER = "######END######"
SCRIPTS = "/magmi/tarnwick"

# Export scripts: script path -> (scenario file, remote path it is published to).
EXPORTS = {
    SCRIPTS + "/export/orders/order_list.php":
        ("orders.csv", "/magmi/tarnwick/export/orders/orders.csv"),
    SCRIPTS + "/export/customers/customers.php":
        ("customers.csv", "/magmi/tarnwick/export/customers/customers.csv"),
    SCRIPTS + "/export/giftregistry/gifts.php":
        ("registry_gifts_to_proretail.csv", "/var/export/registry_gifts_to_proretail.csv"),
    SCRIPTS + "/export/giftregistry/customers.php":
        ("registry_customers_to_proretail.csv",
         "/var/export/registry_customers_to_proretail.csv"),
}
# Import scripts: script path -> the uploaded file they read.
IMPORTS = {
    SCRIPTS + "/import/products/import.php": "/var/import/Items.csv",
    SCRIPTS + "/import/orders/updateorders.php": "/var/import/orders/orderupdate.csv",
    SCRIPTS + "/import/giftregistry/customers.php": "/var/import/registry_customers.csv",
    SCRIPTS + "/import/giftregistry/gifts.php": "/var/import/registry_gifts.csv",
}
FOLDERS = ["var/import/orders", "var/export", "media/import",
           "magmi/tarnwick/export/orders", "magmi/tarnwick/export/customers"]
ACCOUNTS = ("live", "dev")


class Store:
    """The store's folders, switches and request log."""

    def __init__(self, root, args):
        self.root = os.path.abspath(root)
        self.args = args
        self.log_lock = threading.Lock()
        self.catalogue_lock = threading.Lock()
        for name in ("scenario", "control", "keys") + ACCOUNTS:
            os.makedirs(os.path.join(self.root, name), exist_ok=True)
        for account in ACCOUNTS:
            for folder in FOLDERS:
                os.makedirs(self.local(account, "/" + folder), exist_ok=True)

    def switch(self, name):
        """The text of a control file, or None when the switch is off."""
        try:
            with open(os.path.join(self.root, "control", name)) as f:
                return f.read().strip()
        except OSError:
            return None

    def seconds(self, name):
        try:
            return float(self.switch(name) or 0)
        except ValueError:
            return 0

    def local(self, account, remote_path):
        client_dir = self.args.client_dir.strip("/")
        return os.path.join(self.root, account, client_dir, remote_path.lstrip("/"))

    def record(self, request):
        with self.log_lock, open(os.path.join(self.root, "requests.log"), "a") as f:
            f.write(request + "\n")

    def publish(self, scenario_name, remote_path):
        source = os.path.join(self.root, "scenario", scenario_name)
        if not os.path.exists(source):
            return False
        for account in ACCOUNTS:
            target = self.local(account, remote_path)
            shutil.copyfile(source, target + ".tmp")
            os.replace(target + ".tmp", target)
        return True

    def keep_items(self, imported):
        """The store's catalogue, catalogue.sqlite: the fields of each item as it last imported
        them, one a line; a removed item goes. `imported` is (sid, row or None) in file order;
        one transaction per import."""
        last = {}
        for sid, row in imported:
            last[sid] = row
        with self.catalogue_lock:
            db = open_catalogue(self.root)
            try:
                with db:
                    db.executemany("delete from item where sid = ?",
                                   [(sid,) for sid, row in last.items() if row is None])
                    db.executemany("insert or replace into item values (?, ?)",
                                   [(sid, "\n".join(row) + "\n")
                                    for sid, row in last.items() if row is not None])
            finally:
                db.close()

    def uploaded(self, remote_path):
        """The text of the newest upload to remote_path in either tree, or None."""
        copies = [self.local(a, remote_path) for a in ACCOUNTS]
        copies = [c for c in copies if os.path.exists(c)]
        if not copies:
            return None
        with open(max(copies, key=os.path.getmtime), encoding="latin-1", newline="") as f:
            return f.read()


def open_catalogue(root):
    db = sqlite3.connect(os.path.join(root, "catalogue.sqlite"))
    db.execute("pragma synchronous = off")
    db.execute("create table if not exists item (sid text primary key, fields text not null)")
    return db


def show_item(root, sid):
    """Prints the fields the store holds for an item (nothing when it holds none)."""
    db = open_catalogue(root)
    try:
        row = db.execute("select fields from item where sid = ?", (sid,)).fetchone()
    finally:
        db.close()
    sys.stdout.buffer.write((row[0] if row else "").encode("latin-1"))
    return 0


# ---- the scripts ----------------------------------------------------------------------

def csv_rows(text):
    return list(csv.reader(io.StringIO(text or "")))


def product_import(store, text):
    """One confirmation per line of Items.csv: removal lines (status 2) are disabled."""
    rows = csv_rows(text)
    wanted = store.switch("confirm_only")
    wanted = set(wanted.split()) if wanted is not None else None
    lines = ["Importing %d lines of Items.csv" % max(len(rows) - 1, 0)]
    imported = []
    for row in rows[1:]:
        if not row or (wanted is not None and row[0] not in wanted):
            continue
        removal = len(row) > 25 and row[25] == "2"
        imported.append((row[0], None if removal else row))
        lines.append("%s %s" % (row[0], "has been disabled." if removal
                                else "imported successfully."))
    store.keep_items(imported)
    return lines


def order_update(store, text):
    """One confirmation per complete order of orderupdate.csv."""
    rows = csv_rows(text)
    header = rows[0] if rows else []
    lines, seen = [], set()
    if "order_id" in header and "order_status" in header:
        order, status = header.index("order_id"), header.index("order_status")
        for row in rows[1:]:
            if len(row) > max(order, status) and row[order] not in seen:
                seen.add(row[order])
                if row[status] == "complete":
                    lines.append("Order #%s status set to completed" % row[order])
                else:
                    lines.append("Order #%s updated" % row[order])
    return lines or ["No orders to update"]


def query_value(query, name):
    """The raw (undecoded) value of name=... in a query text; nothing is encoded."""
    for part in query.split("&"):
        key, _, value = part.partition("=")
        if key == name:
            return value
    return None


def run_script(store, path, query):
    """(status, lines) of a script; the closing text is added by the caller."""
    script = next((s for s in list(EXPORTS) + list(IMPORTS) if path.endswith(s)), None)
    if script is None:
        return 404, ["no such script"]
    if script.endswith("/products/import.php"):
        if query_value(query, "hash") != store.args.access_word:
            return 403, ["access denied"]
    if script.endswith("/order_list.php"):
        if query_value(query, "APIKey") != store.args.api_key:
            return 403, ["access denied"]
    if script in EXPORTS:
        name, remote = EXPORTS[script]
        written = store.publish(name, remote)
        return 200, ["%s %s" % (remote, "written" if written else "has nothing new")]
    text = store.uploaded(IMPORTS[script])
    if text is None:
        return 200, ["%s not found" % IMPORTS[script]]
    if script.endswith("/products/import.php"):
        return 200, product_import(store, text)
    if script.endswith("/updateorders.php"):
        return 200, order_update(store, text)
    return 200, ["Imported %d records" % max(len(csv_rows(text)) - 1, 0)]


def make_handler(store):
    class ScriptHandler(BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.0"

        def log_message(self, *args):
            pass

        def do_GET(self):
            store.record(self.path)
            time.sleep(store.seconds("hang_http"))
            url = urlsplit(self.path)
            forced = store.switch("http_status")
            if forced:
                status, lines = int(forced), ["simulated failure"]
            else:
                status, lines = run_script(store, url.path, url.query)
            if store.switch("drop_after_commit") is not None:
                self.close_connection = True
                self.connection.shutdown(2)
                return
            if status == 200 and store.switch("no_end_marker") is None:
                if url.path.endswith("/export/customers/customers.php"):
                    lines.append("Customers written to csv file.")
                lines.append(END_MARKER)
            body = ("\n".join(lines) + "\n").encode("latin-1", "replace")
            self.send_response(status)
            self.send_header("Content-Type", "text/plain")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            try:
                self.wfile.write(body)
            except OSError:
                pass  # the client gave up waiting

    return ScriptHandler


# ---- the file drop --------------------------------------------------------------------

def make_ssh_server(store, user, password):
    class Server(asyncssh.SSHServer):
        def begin_auth(self, username):
            return True

        def password_auth_supported(self):
            return True

        def validate_password(self, username, given):
            if store.switch("refuse_login") is not None:
                return False
            return username == user and given == password

    return Server


def breaks(store, file_obj):
    """Whether the break_transfer switch covers this open file."""
    name = store.switch("break_transfer")
    if name is None:
        return False
    return name in ("", "1") or name in os.fsdecode(getattr(file_obj, "name", ""))


def make_sftp_server(store):
    class FileDrop(asyncssh.SFTPServer):
        async def open(self, path, pflags, attrs):
            await asyncio.sleep(store.seconds("hang_sftp"))
            return super().open(path, pflags, attrs)

        def read(self, file_obj, offset, size):
            data = super().read(file_obj, offset, size)
            if breaks(store, file_obj):
                half = os.fstat(file_obj.fileno()).st_size // 2
                if offset >= half:
                    self.connection.abort()
                    raise asyncssh.SFTPFailure("transfer broken")
                data = data[:half - offset]
            return data

        def write(self, file_obj, offset, data):
            if breaks(store, file_obj):
                super().write(file_obj, offset, data[:len(data) // 2])
                file_obj.flush()
                self.connection.abort()
                raise asyncssh.SFTPFailure("transfer broken")
            return super().write(file_obj, offset, data)

    return FileDrop


def host_key(store):
    path = os.path.join(store.root, "keys", "%s-%s" % (store.args.key_type, store.args.key_name))
    if not os.path.exists(path):
        asyncssh.generate_private_key(store.args.key_type).write_private_key(path)
    return asyncssh.read_private_key(path)


async def listen_sftp(store, account, user, password, port, key):
    sftp = make_sftp_server(store)
    chroot = os.path.join(store.root, account)
    listener = await asyncssh.listen(
        "127.0.0.1", port, server_host_keys=[key],
        server_factory=make_ssh_server(store, user, password),
        sftp_factory=lambda chan: sftp(chan, chroot=chroot),
        allow_scp=False, keepalive_interval=10, reuse_address=True)
    return listener, listener.sockets[0].getsockname()[1]


async def serve(store, args):
    key = host_key(store)
    live, live_port = await listen_sftp(store, "live", args.live_user, args.live_password,
                                        args.sftp_port, key)
    dev, dev_port = await listen_sftp(store, "dev", args.dev_user, args.dev_password,
                                      args.dev_sftp_port, key)
    http = ThreadingHTTPServer(("127.0.0.1", args.http_port), make_handler(store))
    http.daemon_threads = True
    threading.Thread(target=http.serve_forever, daemon=True).start()

    print("READY sftp_port=%d dev_sftp_port=%d http_port=%d"
          % (live_port, dev_port, http.server_address[1]), flush=True)
    devnull = os.open(os.devnull, os.O_WRONLY)
    os.dup2(devnull, 1)

    stop = asyncio.Event()
    loop = asyncio.get_running_loop()
    for sig in (signal.SIGTERM, signal.SIGINT):
        loop.add_signal_handler(sig, stop.set)
    await stop.wait()
    http.shutdown()
    for listener in (live, dev):
        listener.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("root")
    parser.add_argument("--client-dir", default="")
    parser.add_argument("--live-user", default="shop")
    parser.add_argument("--live-password", default="shop-password")
    parser.add_argument("--dev-user", default="shopdev")
    parser.add_argument("--dev-password", default="shopdev-password")
    parser.add_argument("--api-key", default="demo-api-key")
    parser.add_argument("--access-word", default="demo-access-word")
    parser.add_argument("--key-type", default="ssh-ed25519")
    parser.add_argument("--key-name", default="first")
    parser.add_argument("--sftp-port", type=int, default=0)
    parser.add_argument("--dev-sftp-port", type=int, default=0)
    parser.add_argument("--http-port", type=int, default=0)
    parser.add_argument("--show-item", metavar="SID",
                        help="print the fields the store holds for an item, and stop")
    args = parser.parse_args()
    if args.show_item is not None:
        return show_item(args.root, args.show_item)
    store = Store(args.root, args)
    asyncio.run(serve(store, args))


if __name__ == "__main__":
    sys.exit(main())
