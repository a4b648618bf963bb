#pragma once
// Uploads to an FTP server and looks at its folders, in plain FTP or over TLS.
#include <vector>

#include "platform/CString.h"
#include "ZtUpload/IProgressDlg.h"
#include "vlx/IPublishProgress.h"

class IFtpManager {
public:
  virtual ~IFtpManager() = default;
  virtual bool IsConnected() = 0;
  virtual bool GetFtpUrl(CString* url) = 0;
  // Port -1: the default port of the manager's kind.
  virtual bool Connect(const CString* server, const CString* user, const CString* password, int port) = 0;
  // From the stored URL: ftp://user:password@host:port/folder.
  virtual bool Connect() = 0;
  virtual bool LocFileToFtpFile(const CString* localPath, const CString* remoteName, DProgress::IProgressDlg* progress) = 0;
  virtual bool LocFileToFtpFile(const CString* localPath, const CString* remoteName, ILocalProgress* progress);
  virtual bool PutBufToFtpFile(const BYTE* buffer, DWORD length, const CString* remoteName) = 0;
  virtual bool IsFileExist(const CString* remoteName) = 0;
  virtual bool Disconnect() = 0;
  virtual bool SetFtpUrl(const CString* url) = 0;
  virtual void Clear() = 0;
  virtual bool SetCurrentDirectoryW(const CString* folder) = 0;
  // The server's working folder; the length, when asked for, receives its length.
  virtual bool GetCurrentDirectoryW(CString* folder, DWORD* length) = 0;
  virtual bool CreateDirectoryW(const CString* folder) = 0;
  // Appends the names in the folder (only its sub-folders when foldersOnly) to the list.
  virtual bool GetFolderDir(const CString* folder, std::vector<CString>* list, bool foldersOnly) = 0;
};
