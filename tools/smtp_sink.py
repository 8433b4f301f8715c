#!/usr/bin/python3
"""An SMTP server on loopback that keeps every message it is given, for tests and the demo.

Each message is written to FOLDER/mail-N.eml as received, and its envelope to
FOLDER/mail-N.envelope: lines "helo: NAME", "from: ADDRESS", "to: ADDRESS" (one per
recipient) and "auth: LOGIN-NAME" or "auth: none". With --user/--password the server offers
AUTH LOGIN and checks them; every login name the server is given, right or wrong, is added to
FOLDER/logins. Without --tls the server offers no STARTTLS (a server that would take a password
in the clear). With --tls it offers STARTTLS with a self-signed certificate for 127.0.0.1,
written to FOLDER/cert.pem for the client to trust, and takes a login only over TLS.
Prints "READY port=N" once it listens.
"""
import argparse
import os
import signal
import socket
import ssl
import subprocess
import sys
import threading

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Keeper:
    def __init__(self, folder):
        self.folder = folder
        self.count = 0
        self.lock = threading.Lock()

    async def handle_DATA(self, server, session, envelope):
        with self.lock:
            self.count += 1
            path = os.path.join(self.folder, "mail-%d" % self.count)
        login = getattr(session, "quorb_login", None)
        lines = ["helo: %s" % session.host_name, "from: %s" % envelope.mail_from]
        lines += ["to: %s" % rcpt for rcpt in envelope.rcpt_tos]
        lines.append("auth: %s" % (login.decode() if login else "none"))
        with open(path + ".eml.tmp", "wb") as f:
            f.write(envelope.original_content)
        with open(path + ".envelope.tmp", "w") as f:
            f.write("\n".join(lines) + "\n")
        os.rename(path + ".eml.tmp", path + ".eml")
        os.rename(path + ".envelope.tmp", path + ".envelope")
        return "250 OK"


def tls_context(folder):
    cert = os.path.join(folder, "cert.pem")
    key = os.path.join(folder, "key.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1",
                    "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                    "-keyout", key, "-out", cert],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(cert, key)
    return context


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--user")
    parser.add_argument("--password")
    parser.add_argument("--tls", action="store_true")
    args = parser.parse_args()

    def authenticate(server, session, envelope, mechanism, auth_data):
        if isinstance(auth_data, LoginPassword):
            with open(os.path.join(args.folder, "logins"), "a") as f:
                f.write(auth_data.login.decode(errors="replace") + "\n")
        ok = (isinstance(auth_data, LoginPassword) and args.user is not None and
              auth_data.login.decode() == args.user and
              auth_data.password.decode() == args.password)
        if ok:
            session.quorb_login = auth_data.login
            return AuthResult(success=True)
        # handled=False lets the server answer the failure; otherwise clients hang.
        return AuthResult(success=False, handled=False)

    port = free_port()
    kwargs = {}
    if args.user is not None:
        kwargs = dict(authenticator=authenticate, auth_require_tls=args.tls,
                      auth_exclude_mechanism=["PLAIN"])
    if args.tls:
        kwargs["tls_context"] = tls_context(args.folder)
    controller = Controller(Keeper(args.folder), hostname="127.0.0.1", port=port, **kwargs)
    controller.start()
    print("READY port=%d" % port, flush=True)
    devnull = os.open(os.devnull, os.O_WRONLY)
    os.dup2(devnull, 1)

    stop = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: stop.set())
    signal.signal(signal.SIGINT, lambda *_: stop.set())
    stop.wait()
    controller.stop()


if __name__ == "__main__":
    sys.exit(main())
