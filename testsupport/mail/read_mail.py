#!/usr/bin/env python3
"""Prints what a mail reader sees in a message file: one line per header the tests look at, the
text part, and each attachment's type, file name, size and SHA-256."""
import email
import email.policy
import hashlib
import sys

with open(sys.argv[1], "rb") as source:
    message = email.message_from_binary_file(source, policy=email.policy.default)
for name in ("From", "To", "Cc", "Bcc", "Subject"):
    if message[name] is not None:
        print("%s: %s" % (name, message[name]))
print("Date present: %s" % (message["Date"] is not None))
print("Message-ID present: %s" % (message["Message-ID"] is not None))
parts = list(message.iter_parts())
print("parts: %d" % len(parts))
print("first: %s" % (parts[0].get_content_type() if parts else "none"))
for part in parts:
    if part.get_content_disposition() == "attachment":
        payload = part.get_payload(decode=True)
        print("attachment: %s %s %d %s" % (part.get_content_type(), part.get_filename(), len(payload),
                                           hashlib.sha256(payload).hexdigest()))
    else:
        print("text: %s" % part.get_content().replace("\r\n", "\n").replace("\n", "|"))
