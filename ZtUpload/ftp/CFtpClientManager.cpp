#include "ZtUpload/CFtpClientManager.h"

#include "CFtpStat.h"
#include "ZtUpload/FtpUrl.h"

CFtpClientManager::CFtpClientManager(EFtpSecurity security, int port, unsigned defaultPort)
    : m_ftp(security, nullptr), m_port(port), m_defaultPort(defaultPort) {}

bool CFtpClientManager::GetFtpUrl(CString* url) {
  if (!url) return false;
  *url = m_url;
  return true;
}

bool CFtpClientManager::SetFtpUrl(const CString* url) {
  if (!url) return false;
  m_url = *url;
  return true;
}

bool CFtpClientManager::Connect(const CString* server, const CString* user, const CString* password, int port) {
  if (IsConnected()) Disconnect();
  if (!server || !user) return false;
  const unsigned chosen = port == -1 ? m_defaultPort : static_cast<unsigned>(port);
  return m_ftp.Connect(*server, *user, password ? *password : CString(), chosen);
}

bool CFtpClientManager::Connect() {
  if (m_url.IsEmpty()) return false;
  Clear();
  CFtpUrl url;
  if (!ParseFtpUrl(m_url, url)) return false;
  if (!Connect(&url.server, &url.user, &url.password, url.port != -1 ? url.port : m_port)) {
    Clear();
    return false;
  }
  return m_ftp.SetCurrentDirectoryW(url.path);
}

bool CFtpClientManager::GetFileToMemory(const CString& remoteName, std::vector<BYTE>& bytes, std::size_t limit) {
  std::string received;
  if (!m_ftp.GetBuffer(remoteName, received, limit)) return false;
  bytes.assign(received.begin(), received.end());
  return true;
}

CString CFtpClientManager::GetLastReply() const {
  CString text = m_ftp.DecodeName(m_ftp.LastReply());
  text.TrimRight();
  return text;
}

bool CFtpClientManager::IsFileExist(const CString* remoteName) { return remoteName && m_ftp.IsFileExist(*remoteName); }

bool CFtpClientManager::SetCurrentDirectoryW(const CString* folder) {
  return folder && m_ftp.SetCurrentDirectoryW(*folder);
}

bool CFtpClientManager::GetCurrentDirectoryW(CString* folder, DWORD* length) {
  if (!folder || !m_ftp.GetCurrentDirectoryW(*folder)) return false;
  if (length) *length = static_cast<DWORD>(folder->GetLength());
  return true;
}

bool CFtpClientManager::CreateDirectoryW(const CString* folder) { return folder && m_ftp.CreateDirectoryW(*folder); }

bool CFtpClientManager::GetFolderDir(const CString* folder, std::vector<CString>* list, bool foldersOnly) {
  CString start;
  if (!folder || !list || !m_ftp.GetCurrentDirectoryW(start) || !m_ftp.SetCurrentDirectoryW(*folder)) return false;
  std::vector<CFtpListEntry> entries;
  const bool listed = m_ftp.GetDirList(entries);
  const bool back = m_ftp.SetCurrentDirectoryW(start);
  if (!listed) return false;
  for (const CFtpListEntry& entry : entries)
    if (entry.isFolder || !foldersOnly) list->push_back(m_ftp.DecodeName(entry.name));
  return back;
}

bool CFtpClientManager::Upload(const CString& localPath, const CString& remoteName, DProgress::IProgressDlg* progress,
                               bool& aborted) {
  CFtpStat status(progress);
  m_ftp.SetFtpStatus(&status);
  m_ftp.SetCancelCheck([&status] { return status.IsCancelled(); });
  const bool ok = m_ftp.PutFile(localPath, remoteName, 2);
  m_ftp.SetCancelCheck(nullptr);
  m_ftp.SetFtpStatus(nullptr);
  aborted = status.WasAborted();
  return ok;
}
