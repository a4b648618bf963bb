#include "MailSenderStrings.h"

#include "platform/ResModule.h"

namespace {

constexpr ResString kStrings[] = {
    {IDS_MAIL_INIT_FAILED, u"Fatal Error: MFC initialization failed"},
    {IDS_MAIL_NO_DATA, u"Failed to get data."},
    {IDS_MAIL_NO_ADDRESSES, u"Failed to get addresses (%d)"},
    {IDS_MAIL_PARSE_FAILED, u"Failed to parse data"},
    {IDS_MAIL_FINDING_SERVER, u"Finding outgoing mail server."},
    {IDS_MAIL_VERIFYING, u"Verifying username and password."},
    {IDS_MAIL_SENDING, u"Sending e-mail message."},
    {IDS_MAIL_COMPLETE, u"Complete."},
    {IDS_MAIL_NO_SERVER, u"Could not find the mail server."},
    {IDS_MAIL_BAD_LOGON, u"Invalid username or password."},
    {IDS_MAIL_NOT_SENT, u"Could not send e-mail message."},
    {IDS_MAIL_NOT_SECURED,
     u"The mail server offers no secure connection: the message is not sent, so that the password is not sent in "
     u"the clear."},
    {IDS_MAIL_BAD_ADDRESS, u"The address \"%s\" cannot be read: the message is not sent."},
    {IDS_MAIL_CLIENT_SHOWS, u"The mail client shows the message: it is sent from there."},
    {IDS_MAIL_BAD_HEADER, u"The subject or a name holds a line break: the message is not sent."},
    {IDS_MAIL_NO_CLIENT, u"No mail client could be started (xdg-email is missing)."},
    {IDS_MAIL_CLIENT_INVALID, u"The mail client could not take the message."},
    {IDS_MAIL_CLIENT_FAILED, u"The message could not be handed to the mail client."},
};

constinit CResModule g_mailModule("MailSender", kStrings, sizeof kStrings / sizeof kStrings[0]);

}  // namespace

CString MailString(UINT id) {
  CString text;
  if (!AfxLoadString(id, text)) g_mailModule.FindString(id, text);
  return text;
}

CString MailString(UINT id, const CString& argument) {
  CString text = MailString(id);
  text.Replace(u"%s", argument.GetString());
  return text;
}
