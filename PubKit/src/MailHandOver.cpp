#include "PubKit/MailHandOver.h"

#include <functional>
#include <new>
#include <thread>

#include "platform/ByteIO.h"
#include "platform/Process.h"

namespace mailhandover {

namespace {

void Text(CByteWriter& out, const CString& text) {
  out.U32(uint32_t(text.GetLength()));
  for (char16_t unit : text.str()) out.U16(unit);
}

void List(CByteWriter& out, const std::vector<CString>& list) {
  out.U32(uint32_t(list.size()));
  for (const CString& text : list) Text(out, text);
}

CString OrEmpty(const WCHAR* text) { return text ? CString(text) : CString(); }

}  // namespace

std::string MailDataRecord(const SMailData& mail) {
  CByteWriter out;
  for (const auto* list : {&mail.to, &mail.cc, &mail.bcc, &mail.files, &mail.names}) List(out, *list);
  for (const auto* text : {&mail.subject, &mail.body, &mail.reserved}) Text(out, *text);
  out.I32(mail.transport);
  out.U8(mail.withoutDialog ? 1 : 0);
  Text(out, mail.smtpSettings);
  return std::string(out.Data().begin(), out.Data().end());
}

SMailData OneRecipientMail(const WCHAR* to, const WCHAR* subject, const WCHAR* body, const WCHAR* file,
                           const WCHAR* name, const WCHAR* reserved, int32_t transport, bool withoutDialog,
                           const WCHAR* smtpSettings) {
  SMailData mail;
  mail.to.push_back(OrEmpty(to));
  if (file) mail.files.emplace_back(file);
  if (name) mail.names.emplace_back(name);
  mail.subject = OrEmpty(subject);
  mail.body = OrEmpty(body);
  mail.reserved = OrEmpty(reserved);
  mail.transport = transport;
  mail.withoutDialog = withoutDialog;
  mail.smtpSettings = OrEmpty(smtpSettings);
  return mail;
}

bool StartMailSender(const std::string& record, std::function<void()> ended) {
  const pid_t sender = StartModuleProgram(kMailSenderProgram, {}, record);
  if (sender < 0) {
    if (ended) ended();
    return false;
  }
  std::thread([sender, ended = std::move(ended)] {
    WaitForProgram(sender);
    if (ended) ended();
  }).detach();
  return true;
}

uint32_t SendMail(const SMailData& mail, std::function<void()> ended) {
  std::string record;
  try {
    record = MailDataRecord(mail);
  } catch (const std::bad_alloc&) {
    if (ended) ended();
    return kOutOfMemory;
  }
  return StartMailSender(record, std::move(ended)) ? kStarted : kNotStarted;
}

}  // namespace mailhandover

uint32_t SendEmailSProcess(CWnd* /*window*/, const std::vector<CString>& to, const std::vector<CString>& cc,
                           const std::vector<CString>& bcc, const WCHAR* subject, const WCHAR* body,
                           const std::vector<CString>* files, const std::vector<CString>* names, const WCHAR* reserved,
                           CString* /*unused*/, int32_t transport, bool withoutDialog, const WCHAR* smtpSettings) {
  using namespace mailhandover;
  SMailData mail;
  try {
    mail.to = to;
    mail.cc = cc;
    mail.bcc = bcc;
    if (files) mail.files = *files;
    if (names) mail.names = *names;
    mail.subject = OrEmpty(subject);
    mail.body = OrEmpty(body);
    mail.reserved = OrEmpty(reserved);
    mail.transport = transport;
    mail.withoutDialog = withoutDialog;
    mail.smtpSettings = OrEmpty(smtpSettings);
  } catch (const std::bad_alloc&) {
    return kOutOfMemory;
  }
  return SendMail(mail);
}

uint32_t SendEmailSProcess(CWnd* window, const WCHAR* to, const WCHAR* subject, const WCHAR* body, const WCHAR* file,
                           const WCHAR* name, const WCHAR* reserved, CString* unused, int32_t transport,
                           bool withoutDialog, const WCHAR* smtpSettings) {
  const mailhandover::SMailData mail =
      mailhandover::OneRecipientMail(to, subject, body, file, name, reserved, transport, withoutDialog, smtpSettings);
  return SendEmailSProcess(window, mail.to, mail.cc, mail.bcc, subject, body, &mail.files, &mail.names, reserved,
                           unused, transport, withoutDialog, smtpSettings);
}
