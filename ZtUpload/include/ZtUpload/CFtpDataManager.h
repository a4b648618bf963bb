#pragma once
// Plain FTP in passive mode. Uploads go into the current remote folder under the last part of
// the name; an aborted upload removes what reached the server.
#include "ZtUpload/CFtpClientManager.h"

class CFtpDataManager : public CFtpClientManager {
public:
  // The address is stored as by SetFtpUrl; port -1 is 21.
  explicit CFtpDataManager(const CString* url = nullptr, int port = -1);
  bool LocFileToFtpFile(const CString* localPath, const CString* remoteName, DProgress::IProgressDlg* progress) override;
  bool PutBufToFtpFile(const BYTE* buffer, DWORD length, const CString* remoteName) override;
  using CFtpClientManager::LocFileToFtpFile;
};
