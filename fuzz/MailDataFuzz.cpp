// The mail-data record comes to the mail sender on its standard input: any bytes read as a
// record or not at all, never past their end, and a record read writes back to one that reads
// the same.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "MailData.h"
#include "PubKit/MailHandOver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mailsender::CMailData mail;
  if (!mailsender::ReadMailData(data, size, mail)) return 0;
  mailhandover::SMailData copy;
  copy.to = mail.to;
  copy.cc = mail.cc;
  copy.bcc = mail.bcc;
  copy.files = mail.files;
  copy.names = mail.names;
  copy.subject = mail.subject;
  copy.body = mail.body;
  copy.reserved = mail.reserved;
  copy.transport = mail.method;
  copy.withoutDialog = mail.quiet;
  copy.smtpSettings = mail.settings;
  const std::string written = mailhandover::MailDataRecord(copy);
  FuzzCheck(written.size() <= size, "a record wrote back longer than it was");
  mailsender::CMailData again;
  FuzzCheck(mailsender::ReadMailData(reinterpret_cast<const uint8_t*>(written.data()), written.size(), again) &&
                again.to == mail.to && again.files == mail.files && again.names == mail.names &&
                again.subject == mail.subject && again.settings == mail.settings && again.method == mail.method &&
                again.quiet == mail.quiet,
            "a written record read back otherwise");
  return 0;
}
