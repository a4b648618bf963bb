#pragma once
// FTP addresses: ftp://user:password@host:port/folder, each part but the host optional. User and
// password may carry percent-encoded characters (an "@", ":" or "/" of theirs must be).
#include "platform/CString.h"

struct CFtpUrl {
  CString server;
  CString user;
  CString password;
  CString path = u"/";
  int port = -1;  // -1 when the address names none
};

// False for a text that is not such an address; user and password come back decoded.
bool ParseFtpUrl(const CString& text, CFtpUrl& url);
// The address as it may be shown: a password in it becomes "***", whether or not it parses.
CString HideFtpPassword(const CString& address);
// A user id or password ready to stand in an address's user part: "%", "@", ":", "/", "\", "?",
// "#" and control characters percent-encoded, everything else as it is.
CString EncodeFtpUserInfo(const CString& text);
// A part of an address with its percent-encoded characters (UTF-8) decoded; a "%" without two
// hexadecimal digits stays as it is.
CString DecodeFtpUrlPart(const CString& text);
