#pragma once
// FTP over TLS: started by "AUTH" (port 21 by default) or implicit (port 990 by default). The
// remote name of an upload is used as given, folders included; buffers are not uploaded.
#include "ZtUpload/CFtpClientManager.h"

class CFtpSslDataManager : public CFtpClientManager {
public:
  CFtpSslDataManager(bool implicit, int port);
  bool LocFileToFtpFile(const CString* localPath, const CString* remoteName, DProgress::IProgressDlg* progress) override;
  bool PutBufToFtpFile(const BYTE*, DWORD, const CString*) override { return false; }
  using CFtpClientManager::LocFileToFtpFile;
};
