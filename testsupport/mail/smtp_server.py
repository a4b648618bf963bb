#!/usr/bin/env python3
"""An SMTP server for the mail sender's tests, on 127.0.0.1:

    smtp_server.py MODE PORT FOLDER [CERTIFICATE KEY]

MODE starttls: STARTTLS offered; tls: TLS from the start; plain: no TLS; slow: no TLS, and the
greeting comes only after a second. With TLS, AUTH LOGIN and PLAIN are offered inside TLS only,
for the user "user" with the password "secret". Each message is written to FOLDER as N.eml, its
envelope as N.envelope; every command line received goes to FOLDER/commands.log."""
import asyncio
import logging
import os
import ssl
import sys
import threading
import time

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import SMTP, AuthResult


class CommandLog(logging.Handler):
    def __init__(self, path):
        super().__init__()
        self.path = path

    def emit(self, record):
        # aiosmtpd logs each line it receives as "peer >> line".
        if ">>" in record.getMessage() and record.args and len(record.args) == 2:
            line = record.args[1]
            if isinstance(line, bytes):
                line = line.decode("ascii", "replace")
            with open(self.path, "a") as log:
                log.write(line.strip() + "\n")


class Keeper:
    def __init__(self, folder):
        self.folder = folder
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        name = os.path.join(self.folder, str(self.count))
        with open(name + ".envelope", "w") as out:
            out.write("\n".join([envelope.mail_from] + envelope.rcpt_tos) + "\n")
        with open(name + ".eml.part", "wb") as out:
            out.write(envelope.original_content)
        os.rename(name + ".eml.part", name + ".eml")
        return "250 OK"


def authenticate(server, session, envelope, mechanism, auth_data):
    ok = auth_data.login == b"user" and auth_data.password == b"secret"
    # Not handled: the server itself answers 535 to a refusal.
    return AuthResult(success=ok, handled=False)


class SlowSMTP(SMTP):
    async def _handle_client(self):
        await asyncio.sleep(1.0)
        await super()._handle_client()


class SlowController(Controller):
    def factory(self):
        return SlowSMTP(self.handler, **self.SMTP_kwargs)


def main():
    mode, port, folder = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    logger = logging.getLogger("mail.log")
    logger.setLevel(logging.INFO)
    logger.addHandler(CommandLog(os.path.join(folder, "commands.log")))
    open(os.path.join(folder, "commands.log"), "a").close()
    context = None
    if mode in ("starttls", "tls"):
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(sys.argv[4], sys.argv[5])
    options = dict(hostname="127.0.0.1", port=port, authenticator=authenticate, auth_require_tls=True)
    if mode == "starttls":
        controller = Controller(Keeper(folder), tls_context=context, **options)
    elif mode == "tls":
        # The whole connection is TLS, which aiosmtpd's TLS check for AUTH does not see.
        options["auth_require_tls"] = False
        controller = Controller(Keeper(folder), ssl_context=context, **options)
    elif mode == "slow":
        controller = SlowController(Keeper(folder), **options)
    else:
        controller = Controller(Keeper(folder), **options)
    controller.start()
    threading.Event().wait()


if __name__ == "__main__":
    main()
