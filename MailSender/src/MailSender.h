#pragma once
// The mail sender's one pass: the record read, the message sent through the user's mail client
// or an SMTP server, the outcome as the exit code. Reports go to message boxes, or to the
// standard error of a quiet run.
#include <string>

#include "MailData.h"

class CSMTPSettingsStrings;

namespace mailsender {

// The exit code for a record as it came in on the standard input.
int RunMailSender(const std::string& input);
int SendMailData(const CMailData& mail, const CSMTPSettingsStrings& settings);
// Hands the message to the user's mail client (xdg-email), which shows it before it is sent.
int SendByMapi(const CMailData& mail);
int SendBySmtp(const CMailData& mail, const CSMTPSettingsStrings& settings);

// A message box, or a line on standard error when quiet.
void Report(const CString& text, bool quiet);

}  // namespace mailsender
