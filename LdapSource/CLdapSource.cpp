#include "LdapSource/CLdapSource.h"

#include <cstdint>
#include <string>

#include "CLDAPSession.h"
#include "CLoginDlg.h"
#include "LdapStrings.h"
#include "ZT5Wizard/CImportManager.h"
#include "ZT5Wizard/CProjectUpdateGuard.h"
#include "platform/CodePage.h"
#include "platform/IniFile.h"
#include "platform/Secret.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiMode.h"
#include "DBAdapters/RecordBuffer.h"
#include "vlx/XVariant.h"

namespace {

constexpr char16_t kLogon[] = u"logon", kConfig[] = u"config";
constexpr LONG kTextSchema = 0x101, kNameSchema = 0x702;

CString Lower(CString text) {
  text.MakeLower();
  return text;
}

// ",a,b," from "a,b", lower-cased.
CString CommaList(const CString& text) { return u"," + Lower(text) + u","; }

bool Contains(const CString& list, const CString& name) { return list.Find((u"," + Lower(name) + u",").GetString()) >= 0; }

}  // namespace

namespace {

// The published ASCII85 code: "z" for four zero bytes, a last group of n characters padded
// with "u" to give n - 1 bytes; blanks are skipped. False for a text that is not of that code.
bool DecodeAscii85(const std::string& text, std::string& bytes) {
  bytes.clear();
  uint64_t value = 0;
  int gathered = 0;
  const auto put = [&bytes](uint64_t group, int count) {
    for (int i = 0; i < count; ++i) bytes.push_back(static_cast<char>((group >> (24 - 8 * i)) & 0xFF));
  };
  for (const char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    if (c == 'z' && gathered == 0) {
      put(0, 4);
      continue;
    }
    if (c < '!' || c > 'u') return false;
    value = value * 85 + static_cast<uint64_t>(c - '!');
    if (++gathered == 5) {
      if (value > 0xFFFFFFFFu) return false;
      put(value, 4);
      value = 0;
      gathered = 0;
    }
  }
  if (gathered == 1) return false;
  if (gathered > 0) {
    for (int i = gathered; i < 5; ++i) value = value * 85 + 84;
    if (value > 0xFFFFFFFFu) return false;
    put(value, gathered - 1);
  }
  return true;
}

}  // namespace

CString OpenRememberedPassword(const CString& stored) {
  const std::string text = ToUtf8(stored.str());
  std::string plain;
  if (secret::IsSealed(text)) return secret::Open(text, plain) ? FromUtf8(plain) : CString();
  // The earlier form: the password's ANSI bytes in ASCII85, at most 1024 of them.
  std::string bytes;
  if (!DecodeAscii85(text, bytes)) return CString();
  if (bytes.size() > 1024) bytes.resize(1024);
  CString password;
  return MultiByteToWide(bytes, CP_ACP, password) ? password : CString();
}

CLdapSource::CLdapSource(CImportManager* manager)
    : m_manager(manager), m_records(std::make_unique<CRecordBuffer>(manager)) {
  LdapSession().SetAdapter(this);
  ReadSettings();
}

CLdapSource::~CLdapSource() { LdapSession().SetAdapter(nullptr); }

void CLdapSource::ReportError(const CString& text) { m_manager->PutMessage(kMessageFatal, text.GetString(), -1); }

CString CLdapSource::ReadKey(const char16_t* section, const char16_t* key) const {
  CIniFile file;
  file.Load(m_settings);
  const std::u16string* value = file.Find(section, key);
  return value ? CString(*value) : CString();
}

void CLdapSource::WriteKey(const char16_t* key, const CString& value) const {
  WritePrivateProfileStringW(kLogon, key, value.GetString(), m_settings.GetString());
}

bool CLdapSource::ReadSettings() {
  m_settings = m_manager->GetInputSource();
  m_connected = false;
  m_server = ReadKey(kLogon, u"server");
  m_user = ReadKey(kLogon, u"user");
  m_filter = ReadKey(kConfig, u"filter");
  m_base = ReadKey(kConfig, u"base");
  m_accepted = CommaList(ReadKey(kConfig, u"acceptedfields"));
  m_lowercase = CommaList(ReadKey(kConfig, u"lowercase"));
  const CString rule = ReadKey(kConfig, u"multivalued");
  m_multiValued = rule.CompareNoCase(u"first") == 0 ? kFirstOnly : rule.CompareNoCase(u"append") == 0 ? kAppend : kSeparateFields;
  // Version 2 only when asked for: servers refuse it unless told otherwise.
  LdapSession().SetProtocol(ReadKey(kLogon, u"protocol") == u"2" ? 2 : 3);
  LdapSession().SetStartTls(ReadKey(kLogon, u"starttls") == u"1");
  LdapSession().SetAllowPlainBind(ReadKey(kLogon, u"allowplainbind") == u"1");
  m_remember = ReadKey(kLogon, u"rememberpassword") == u"1";
  m_password = m_remember ? OpenRememberedPassword(ReadKey(kLogon, u"password")) : CString();
  m_skipLogon = m_remember && ReadKey(kLogon, u"skiplogon") == u"1";
  return true;
}

bool CLdapSource::AskLogon(CString& user, CString& password, bool& remember, bool& skip) {
  if (AfxGetUiMode() == EUiMode::Batch) {
    AfxMessageBox(LdapString(IDS_LDAP_LOGON_IN_BATCH, {m_settings}).GetString(), MB_OK | MB_ICONERROR);
    return false;
  }
  CLoginDlg dialog(user, password, remember, skip);
  if (dialog.DoModal() != IDOK) return false;
  user = dialog.m_user;
  password = dialog.m_password;
  remember = dialog.m_remember != 0;
  skip = dialog.m_skip != 0;
  return true;
}

bool CLdapSource::Bind(const CString& user, const CString& password) {
  if (password.IsEmpty() && !user.IsEmpty()) {
    ReportError(LdapString(IDS_LDAP_EMPTY_PASSWORD));
    return false;
  }
  return LdapSession().Connect(m_server, user, password);
}

bool CLdapSource::Logon() {
  CString user = m_user, password = m_password;
  bool remember = m_remember, skip = m_skipLogon;
  while (!m_connected) {
    if (!skip && !AskLogon(user, password, remember, skip)) break;
    m_connected = Bind(user, password);
    if (!m_connected) skip = false;
  }
  if (!m_connected) return false;
  m_remember = remember;
  m_skipLogon = remember && skip;
  m_user = user;
  m_password = password;
  WriteKey(u"rememberpassword", m_remember ? u"1" : u"0");
  WriteKey(u"skiplogon", m_skipLogon ? u"1" : u"0");
  std::string sealed;
  if (m_remember && secret::Seal(ToUtf8(password.str()), sealed)) {
    WriteKey(u"password", FromUtf8(sealed));
    WriteKey(u"user", user);
  } else {
    WriteKey(u"password", u"");
  }
  return true;
}

bool CLdapSource::Run() {
  ClearImport();
  CWaitCursor wait;
  CProjectUpdateGuard guard(m_manager->GetXProject(), true, 0);
  return LdapSession().Search(m_filter, m_base, m_accepted);
}

void CLdapSource::ClearImport() {
  m_records->Reset();
  m_fields.clear();
  m_row = -1;
  m_manager->PutParamLong(1013, 1, -1);
  m_manager->PutParamLong(1014, 1, -1);
  m_manager->PutParamLong(1162, 1, -1);
  m_manager->PutParamBool(1167, true, -1);
}

bool CLdapSource::ProcessLine(const CString& line) {
  const int colon = line.Find(u": ");
  if (colon < 0) return false;
  const CString name = line.Left(colon);
  CString value = line.Mid(colon + 2);
  if (value.Right(1) == u"\n") value = value.Left(value.GetLength() - 1);
  if (name.CompareNoCase(u"dn") == 0) {
    if (!m_records->AddRow(m_row)) m_row = -1;
    for (auto& [key, entry] : m_fields) entry.set = false;
    m_texts.assign(m_texts.size(), CString());
  }
  if (Contains(m_accepted, name)) SetField(name, Contains(m_lowercase, name) ? Lower(value) : value);
  return true;
}

void CLdapSource::SetField(const CString& name, const CString& value) {
  CString key = name;
  bool append = false;
  for (int n = 1;; ++n) {
    const auto found = m_fields.find(key);
    if (found == m_fields.end() || !found->second.set) break;
    if (m_multiValued == kFirstOnly) return;
    if (m_multiValued == kAppend) {
      append = true;
      break;
    }
    key = name + FromUtf8(std::to_string(n));
  }
  auto found = m_fields.find(key);
  if (found == m_fields.end()) {
    const int column = CreateField(key);
    if (column < 0) return;
    found = m_fields.emplace(key, CFieldEntry{column, false}).first;
  }
  WriteValue(value, append, found->second.column);
  found->second.set = true;
}

int CLdapSource::CreateField(const CString& name) {
  CFieldHeader* header = m_records->AddColumn();
  if (!header) return -1;
  // The directory's own name attributes are the boxes' names, as the other sources' name columns.
  const bool isName = name.CompareNoCase(u"cn") == 0 || name.CompareNoCase(u"displayName") == 0;
  header->SetSchema(isName ? kNameSchema : kTextSchema);
  header->SetName(name);
  m_texts.resize(size_t(m_records->GetColumnCount()));
  return m_records->GetColumnCount() - 1;
}

void CLdapSource::WriteValue(const CString& value, bool append, int column) {
  if (m_row < 0 || m_row >= m_records->GetRowCount()) return;
  CString& text = m_texts[size_t(column)];
  text = append && !text.IsEmpty() ? text + u" " + value : value;
  XVariant cell;
  cell.SetString(text.GetString());
  m_records->GetRow(m_row)->SetValue(column, cell);
}
