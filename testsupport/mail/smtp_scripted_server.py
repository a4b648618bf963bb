#!/usr/bin/env python3
"""An SMTP server that misbehaves on purpose, for the mail sender's tests, on 127.0.0.1:

    smtp_scripted_server.py MODE PORT FOLDER CERTIFICATE KEY

It offers STARTTLS, and inside TLS AUTH LOGIN and PLAIN for the user "user" with the password
"secret"; each message goes to FOLDER as N.eml, every line received to FOLDER/commands.log.
MODE inject: the go-ahead for STARTTLS comes with a reply of its own in the clear behind it;
accept250: AUTH is answered "250" instead of a challenge; hangup: once DATA is answered, the
server hangs up without reading the message; honest: none of that."""
import base64
import os
import socket
import ssl
import sys
import time


class Session:
    def __init__(self, connection, mode, context, folder):
        self.connection = connection
        self.mode = mode
        self.context = context
        self.folder = folder
        self.buffer = b""
        self.tls = False

    def log(self, line):
        with open(os.path.join(self.folder, "commands.log"), "a") as out:
            out.write(line + "\n")

    def send(self, text):
        self.connection.sendall(text.encode("ascii"))

    def line(self):
        while b"\r\n" not in self.buffer:
            data = self.connection.recv(65536)
            if not data:
                raise EOFError
            self.buffer += data
        line, self.buffer = self.buffer.split(b"\r\n", 1)
        text = line.decode("ascii", "replace")
        self.log(text)
        return text

    def authenticate(self, verb):
        if self.mode == "accept250":
            self.send("250 OK\r\n")
            return
        if verb == "AUTH LOGIN":
            self.send("334 VXNlcm5hbWU6\r\n")
            user = base64.b64decode(self.line())
            self.send("334 UGFzc3dvcmQ6\r\n")
            password = base64.b64decode(self.line())
        else:
            self.send("334 \r\n")
            _, user, password = base64.b64decode(self.line()).split(b"\0")
        ok = user == b"user" and password == b"secret"
        self.send("235 Authentication successful\r\n" if ok else "535 Authentication failed\r\n")

    def data(self):
        self.send("354 End data with <CR><LF>.<CR><LF>\r\n")
        if self.mode == "hangup":
            socket.socket.shutdown(self.connection, socket.SHUT_RDWR)
            time.sleep(2)
            raise EOFError
        while b"\r\n.\r\n" not in self.buffer:
            data = self.connection.recv(65536)
            if not data:
                raise EOFError
            self.buffer += data
        message, self.buffer = self.buffer.split(b"\r\n.\r\n", 1)
        count = len([name for name in os.listdir(self.folder) if name.endswith(".eml")]) + 1
        with open(os.path.join(self.folder, "%d.eml" % count), "wb") as out:
            out.write(message + b"\r\n")
        self.send("250 Queued\r\n")

    def close(self):
        """Ends in order: the TLS close both ways, then what the client still sends until its end."""
        self.connection.settimeout(5)
        if self.tls:
            self.connection = self.connection.unwrap()
        while self.connection.recv(65536):
            pass

    def run(self):
        self.send("220 scripted ESMTP\r\n")
        while True:
            line = self.line()
            verb = line.upper()
            if verb.startswith("EHLO"):
                if self.tls:
                    self.send("250-localhost\r\n250 AUTH LOGIN PLAIN\r\n")
                else:
                    self.send("250-localhost\r\n250-SIZE 10000000\r\n250 STARTTLS\r\n")
            elif verb == "STARTTLS" and not self.tls:
                reply = "220 Ready to start TLS\r\n"
                if self.mode == "inject":
                    reply += "250-localhost\r\n250 AUTH LOGIN PLAIN\r\n"
                self.send(reply)
                self.buffer = b""
                self.connection = self.context.wrap_socket(self.connection, server_side=True)
                self.tls = True
            elif verb in ("AUTH LOGIN", "AUTH PLAIN") and self.tls:
                self.authenticate(verb)
            elif verb.startswith(("MAIL FROM:", "RCPT TO:")) or verb == "RSET":
                self.send("250 OK\r\n")
            elif verb == "DATA":
                self.data()
            elif verb == "QUIT":
                self.send("221 Bye\r\n")
                self.close()
                return
            else:
                self.send("500 Unknown command\r\n")


def main():
    mode, port, folder, certificate, key = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4], sys.argv[5]
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(certificate, key)
    open(os.path.join(folder, "commands.log"), "a").close()
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", port))
    listener.listen(4)
    while True:
        connection, _ = listener.accept()
        session = Session(connection, mode, context, folder)
        try:
            session.run()
        except (EOFError, OSError, ValueError):
            pass
        finally:
            session.connection.close()


if __name__ == "__main__":
    main()
