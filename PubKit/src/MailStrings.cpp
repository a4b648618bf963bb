#include "MailStrings.h"

#include "platform/ResModule.h"

namespace {

constexpr ResString kStrings[] = {
    {IDS_MAIL_ALL_RECORDS, u"All Records"},
    {IDS_MAIL_ORPHANS, u"Orphans"},
    {IDS_MAIL_TOO_MANY_RECIPIENTS, u"The entered number of recipients is more than maximum recipient number."},
};

constinit CResModule g_mailModule("PubKitMail", kStrings, sizeof kStrings / sizeof kStrings[0]);

}  // namespace

CString MailString(UINT id) {
  CString text;
  if (!AfxLoadString(id, text)) g_mailModule.FindString(id, text);
  return text;
}
