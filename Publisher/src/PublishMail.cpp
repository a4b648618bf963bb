#include "PublishMail.h"

#include <algorithm>
#include <vector>

#include "PubKit/MailAddress.h"
#include "PubKit/MailHandOver.h"
#include "PubKit/PubParams.h"
#include "VLZtxx/files/SmtpSettingsText.h"
#include "platform/Process.h"
#include "platform/Registry.h"
#include "platform/Secret.h"
#include "vlx/XProject.h"
#include "vlx/XProjectEntries.h"
#include "vlx/XVariant.h"

namespace {

constexpr const WCHAR* kOptionsKey = u"Software\\Velmora\\Zentara 7\\Options";
constexpr LONG kNoMail = -1;
constexpr LONG kSmtp = 1;

bool ReadText(XProject* project, int id, CString& text) {
  XVariant value;
  if (!project->GetParameterValue(id, -1, value) || value.Tag() != XVariant::kText) return false;
  text = value.GetText();
  return true;
}

CString OptionsText(LPCWSTR name) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kOptionsKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return CString();
  DWORD type = 0, size = 0;
  CString text;
  if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_SZ) {
    std::vector<WCHAR> units(size / sizeof(WCHAR) + 1, 0);
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(units.data()), &size) == ERROR_SUCCESS)
      text = CString(units.data());
  }
  RegCloseKey(key);
  return text;
}

// The job's password, opened from its sealed form; empty when it cannot be opened.
CString JobPassword(XProject* project) {
  CString sealed;
  if (!ReadText(project, pubparam::MailPassword, sealed)) return CString();
  std::string plain;
  return secret::Open(ToUtf8(sealed.str()), plain) ? FromUtf8(plain) : CString();
}

std::vector<CString> Addresses(const CString& text) {
  std::vector<CString> list;
  MailAddress::GetAddressFromString(&text, &list);
  return list;
}

}  // namespace

CString MailSettingsText(XProject* project) {
  CString text = OptionsText(u"SmtpData");
  CSMTPSettingsStrings settings;
  if (!nsPID::DecodeSmtpSettings(text, settings)) return text;
  if (!settings.m_userName.IsEmpty() && settings.m_password.IsEmpty()) {
    settings.m_password = JobPassword(project);
    settings.m_rememberPassword = true;
    text = nsPID::EncodeSmtpSettings(settings);
  }
  return text;
}

bool SendPublishedMail(XProject* project, const CString& outputPath, const CString& documentPath) {
  CString to, cc, bcc;
  const bool hasTo = ReadText(project, pubparam::SendTo, to);
  const bool hasBcc = ReadText(project, pubparam::SendBcc, bcc);
  const bool hasCc = ReadText(project, pubparam::SendCc, cc);
  const bool addressed = hasTo || hasBcc || hasCc;
  LONG type = kNoMail, silent = 0;
  if (!addressed || !XGetProjectLong(project, pubparam::SendType, -1, kNoMail, &type) ||
      !XGetProjectLong(project, pubparam::SendToSilent, -1, 0, &silent) || type == kNoMail)
    return false;
  CString subject, body;
  ReadText(project, pubparam::SendSubject, subject);
  ReadText(project, pubparam::SendBody, body);
  const std::vector<CString> files = {documentPath.IsEmpty() ? outputPath : documentPath};
  const int slash = std::max(outputPath.ReverseFind(u'/'), outputPath.ReverseFind(u'\\'));
  const std::vector<CString> names = {outputPath.Mid(slash + 1)};
  const CString settings = MailSettingsText(project);
  if (documentPath.IsEmpty())
    return SendEmailSProcess(nullptr, Addresses(to), Addresses(cc), Addresses(bcc), subject.GetString(),
                             body.GetString(), &files, &names, nullptr, nullptr, type, type == kSmtp || silent != 0,
                             settings.GetString()) == mailhandover::kStarted;
  mailhandover::SMailData mail;
  mail.to = Addresses(to);
  mail.cc = Addresses(cc);
  mail.bcc = Addresses(bcc);
  mail.files = files;
  mail.names = names;
  mail.subject = subject;
  mail.body = body;
  mail.transport = type;
  mail.withoutDialog = type == kSmtp || silent != 0;
  mail.smtpSettings = settings;
  const pid_t sender = StartModuleProgram(mailhandover::kMailSenderProgram, {}, mailhandover::MailDataRecord(mail));
  if (sender < 0) return false;
  WaitForProgram(sender);
  return true;
}
