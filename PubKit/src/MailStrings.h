#pragma once
// The texts the mails show, from the resource chain (a localised module first).
#include "platform/CString.h"
#include "platform/Types.h"

enum : UINT {
  IDS_MAIL_ALL_RECORDS = 1001,
  IDS_MAIL_ORPHANS = 1003,
  IDS_MAIL_TOO_MANY_RECIPIENTS = 1004,
};

CString MailString(UINT id);
