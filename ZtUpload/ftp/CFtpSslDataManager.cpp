#include "ZtUpload/CFtpSslDataManager.h"

CFtpSslDataManager::CFtpSslDataManager(bool implicit, int port)
    : CFtpClientManager(implicit ? EFtpSecurity::Implicit : EFtpSecurity::Explicit, port, implicit ? 990 : 21) {}

bool CFtpSslDataManager::LocFileToFtpFile(const CString* localPath, const CString* remoteName,
                                          DProgress::IProgressDlg* progress) {
  if (!localPath || !remoteName) return false;
  bool aborted = false;
  return Upload(*localPath, *remoteName, progress, aborted);
}
