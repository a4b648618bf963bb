#pragma once
// The hand-over of a message to the mail sender program: the whole message as one mail-data
// record (lists and texts as 32-bit counts and UTF-16 units, the transport, the send-without-
// dialog byte and the SMTP settings text, little-endian), written to the standard input of
// "zentara7-mailsender" from the program's folder. The record carries the settings' sealed
// password, so it goes through the pipe only, never the clipboard or a command line.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "PubKit/PubKitApi.h"
#include "platform/CString.h"
#include "platform/Types.h"

class CWnd;

namespace mailhandover {

// The results of SendEmailSProcess.
constexpr uint32_t kStarted = 0;
constexpr uint32_t kOutOfMemory = 0x8007000E;
constexpr uint32_t kNotStarted = 0x80004005;

constexpr const char* kMailSenderProgram = "zentara7-mailsender";

struct SMailData {
  std::vector<CString> to, cc, bcc, files, names;
  CString subject, body, reserved;
  int32_t transport = 0;  // 0 the user's mail client, 1 SMTP; any other sends nothing
  bool withoutDialog = false;
  CString smtpSettings;  // the "SmtpData" text
};

PUBKIT_API std::string MailDataRecord(const SMailData& mail);
// The message of the short form: one To entry (empty without an address), no Cc or Bcc, one
// attachment when a file is given.
PUBKIT_API SMailData OneRecipientMail(const WCHAR* to, const WCHAR* subject, const WCHAR* body, const WCHAR* file,
                                      const WCHAR* name, const WCHAR* reserved, int32_t transport, bool withoutDialog,
                                      const WCHAR* smtpSettings);
// Starts the mail sender with the record on its standard input; its process is reaped when it
// ends, and then `ended` runs, on the thread that waited for it (at once, on the caller's, when it
// could not start): what the sender reads, such as an attachment, lives until then. False when it
// could not be started.
PUBKIT_API bool StartMailSender(const std::string& record, std::function<void()> ended = {});
// Hands the message to the mail sender as SendEmailSProcess does, with `ended` as above.
PUBKIT_API uint32_t SendMail(const SMailData& mail, std::function<void()> ended = {});

}  // namespace mailhandover

// Starts the mail sender with the message and returns at once; the mail sender is not waited for.
PUBKIT_API uint32_t SendEmailSProcess(CWnd* window, const std::vector<CString>& to, const std::vector<CString>& cc,
                                      const std::vector<CString>& bcc, const WCHAR* subject, const WCHAR* body,
                                      const std::vector<CString>* files, const std::vector<CString>* names,
                                      const WCHAR* reserved, CString* unused, int32_t transport, bool withoutDialog,
                                      const WCHAR* smtpSettings);
// One address and at most one attachment; a missing address is one empty To entry.
PUBKIT_API uint32_t SendEmailSProcess(CWnd* window, const WCHAR* to, const WCHAR* subject, const WCHAR* body,
                                      const WCHAR* file, const WCHAR* name, const WCHAR* reserved, CString* unused,
                                      int32_t transport, bool withoutDialog, const WCHAR* smtpSettings);
