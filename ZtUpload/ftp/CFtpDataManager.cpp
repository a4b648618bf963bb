#include "ZtUpload/CFtpDataManager.h"

#include "VLZtsm/PathSplit.h"

CFtpDataManager::CFtpDataManager(const CString* url, int port) : CFtpClientManager(EFtpSecurity::None, port, 21) {
  SetFtpUrl(url);
}

bool CFtpDataManager::LocFileToFtpFile(const CString* localPath, const CString* remoteName,
                                       DProgress::IProgressDlg* progress) {
  if (!localPath || !IsConnected()) return false;
  CString name;
  GetFileName(remoteName ? remoteName : localPath, &name);
  bool aborted = false;
  const bool ok = Upload(*localPath, name, progress, aborted);
  if (aborted) m_ftp.Remove(name);
  return ok && !aborted;
}

bool CFtpDataManager::PutBufToFtpFile(const BYTE* buffer, DWORD length, const CString* remoteName) {
  return buffer && remoteName && m_ftp.PutBuffer(buffer, length, *remoteName, 2);
}
