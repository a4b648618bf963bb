#pragma once
// The texts the mail sender shows, from the resource chain (a localised module first).
#include "platform/CString.h"
#include "platform/Types.h"

enum : UINT {
  IDS_MAIL_INIT_FAILED = 101,
  IDS_MAIL_NO_DATA = 102,
  IDS_MAIL_NO_ADDRESSES = 103,
  IDS_MAIL_PARSE_FAILED = 104,
  IDS_MAIL_FINDING_SERVER = 105,
  IDS_MAIL_VERIFYING = 106,
  IDS_MAIL_SENDING = 107,
  IDS_MAIL_COMPLETE = 108,
  IDS_MAIL_NO_SERVER = 109,
  IDS_MAIL_BAD_LOGON = 110,
  IDS_MAIL_NOT_SENT = 111,
  IDS_MAIL_NOT_SECURED = 112,
  IDS_MAIL_BAD_ADDRESS = 113,
  IDS_MAIL_CLIENT_SHOWS = 114,
  IDS_MAIL_BAD_HEADER = 115,
  IDS_MAIL_NO_CLIENT = 0xF190,
  IDS_MAIL_CLIENT_INVALID = 0xF191,
  IDS_MAIL_CLIENT_FAILED = 0xF192,
};

CString MailString(UINT id);
// The text with its "%s" replaced by the argument.
CString MailString(UINT id, const CString& argument);
