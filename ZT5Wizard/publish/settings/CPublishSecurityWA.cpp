#include "publish/settings/CPublishSecurityWA.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ZT5Wizard/CPublishManager.h"
#include "platform/ResModule.h"
#include "platform/Secret.h"
#include "platform/ui/MessageBox.h"

namespace fs = std::filesystem;

namespace {

constexpr int kMode = 1238, kModeText = 1239;
constexpr UINT kNoExcel = 4623, kNoFile = 4624;

CString Text(UINT id, const CString& argument = CString()) {
  CString text;
  AfxLoadString(id, text);
  text.Replace(u"%s", argument.GetString());
  return text;
}

}  // namespace

CPublishSecurityWA::CPublishSecurityWA(CPublishManager* manager) : CWizardAction(manager), m_pids(manager) {}

bool CPublishSecurityWA::Load() {
  int32_t mode = 0;
  m_hasMode = m_pids.GetParamBinary(kMode, sizeof mode, &mode, -1) == sizeof mode && mode >= kPasswordOnly &&
              mode <= kAccountsFile;
  if (m_hasMode) m_mode = mode;
  const LONG size = m_pids.GetParamBinary(kModeText, 0, nullptr, -1);
  std::string sealed(size > 0 ? size_t(size) : 0, '\0');
  if (size > 0) m_pids.GetParamBinary(kModeText, size, sealed.data(), -1);
  std::string plain;
  m_text = !sealed.empty() && secret::Open(sealed, plain) ? FromUtf8(plain) : CString();
  if (m_mode == kUserAndPassword) m_accounts = m_text;
  return true;
}

bool CPublishSecurityWA::Save() {
  m_pids.PutParamBinary(kMode, sizeof m_mode, &m_mode, -1);
  std::string sealed;
  if (m_text.IsEmpty() || !secret::Seal(ToUtf8(m_text.str()), sealed)) sealed.clear();
  m_pids.PutParamBinary(kModeText, LONG(sealed.size()), sealed.data(), -1);
  return true;
}

bool CPublishSecurityWA::Execute() {
  if (m_mode == kAccountsFile && !ReadAccountsFile()) return false;
  return Save();
}

void CPublishSecurityWA::SetPassword(const CString& password) {
  m_mode = kPasswordOnly;
  m_hasMode = true;
  m_text = password;
  m_accounts.Empty();
}

void CPublishSecurityWA::SetUserAndPassword(const CString& user, const CString& password) {
  m_mode = kUserAndPassword;
  m_hasMode = true;
  m_text = user + u"\r" + password + u"\r";
  m_accounts = m_text;
}

void CPublishSecurityWA::SetAccountsFile(const CString& path) {
  m_mode = kAccountsFile;
  m_hasMode = true;
  m_text = path;
  m_accounts.Empty();
}

// The accounts of a text file; a workbook would need the spreadsheet program, which is not here.
bool CPublishSecurityWA::ReadAccountsFile() {
  const fs::path path(ToUtf8(m_text.str()));
  std::error_code error;
  if (m_text.IsEmpty() || !fs::is_regular_file(path, error)) {
    AfxMessageBox(Text(kNoFile, m_text), MB_OK | MB_ICONWARNING);
    return false;
  }
  CString extension(path.extension().u16string());
  if (extension.CompareNoCase(u".xls") == 0) {
    AfxMessageBox(Text(kNoExcel), MB_OK | MB_ICONERROR);
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  m_accounts = FromUtf8(std::string(std::istreambuf_iterator<char>(in), {}));
  return true;
}
