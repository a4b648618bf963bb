#include "MailSender.h"

#include <cstdio>

#include "MailSenderStrings.h"
#include "VLZtsm/SMTPSettingsStrings.h"
#include "VLZtxx/files/SmtpSettingsText.h"
#include "platform/ui/MessageBox.h"

namespace mailsender {

void Report(const CString& text, bool quiet) {
  if (quiet)
    std::fprintf(stderr, "%s\n", ToUtf8(text.str()).c_str());
  else
    AfxMessageBox(text.GetString(), MB_OK);
}

int RunMailSender(const std::string& input) {
  if (input.empty()) {
    AfxMessageBox(MailString(IDS_MAIL_NO_DATA).GetString(), MB_OK | MB_ICONERROR);
    return kNoRecord;
  }
  CMailData mail;
  if (!ReadMailData(reinterpret_cast<const uint8_t*>(input.data()), input.size(), mail)) {
    AfxMessageBox(MailString(IDS_MAIL_PARSE_FAILED).GetString(), MB_OK | MB_ICONERROR);
    return kNoRecord;
  }
  CSMTPSettingsStrings settings;
  // Settings that do not decode stay empty, and an SMTP send then fails on its own.
  nsPID::DecodeSmtpSettings(mail.settings, settings);
  return SendMailData(mail, settings);
}

int SendMailData(const CMailData& mail, const CSMTPSettingsStrings& settings) {
  switch (mail.method) {
    case kMapi: return SendByMapi(mail);
    case kSmtp: return SendBySmtp(mail, settings);
    default: return kNotSent;
  }
}

}  // namespace mailsender
