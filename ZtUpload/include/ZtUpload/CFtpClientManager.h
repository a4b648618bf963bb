#pragma once
// What the plain and the TLS FTP managers share: the stored address, connecting, the folder
// operations (which report what the server answered) and listing.
#include "ZtUpload/IFtpManager.h"
#include "ZtUpload/CSslFtp.h"

class CFtpClientManager : public IFtpManager {
public:
  bool IsConnected() override { return m_ftp.IsConnected(); }
  bool GetFtpUrl(CString* url) override;
  bool SetFtpUrl(const CString* url) override;
  bool Connect(const CString* server, const CString* user, const CString* password, int port) override;
  // The address's own port counts; without one, the manager's port.
  bool Connect() override;
  bool IsFileExist(const CString* remoteName) override;
  bool Disconnect() override { return m_ftp.Disconnect(); }
  void Clear() override { m_ftp.Disconnect(); }
  bool SetCurrentDirectoryW(const CString* folder) override;
  bool GetCurrentDirectoryW(CString* folder, DWORD* length) override;
  bool CreateDirectoryW(const CString* folder) override;
  // Lists the folder and returns to the working folder it started in.
  bool GetFolderDir(const CString* folder, std::vector<CString>* list, bool foldersOnly) override;
  using IFtpManager::LocFileToFtpFile;
  // The remote file into memory; false when it cannot be had or is larger than the limit.
  bool GetFileToMemory(const CString& remoteName, std::vector<BYTE>& bytes, std::size_t limit);
  // What the server answered last, without the line ends; empty before any answer.
  CString GetLastReply() const;

protected:
  CFtpClientManager(EFtpSecurity security, int port, unsigned defaultPort);
  // Uploads a local file as the remote name, reporting to the progress dialog; aborted tells
  // whether the dialog stopped it.
  bool Upload(const CString& localPath, const CString& remoteName, DProgress::IProgressDlg* progress, bool& aborted);

  CSslFtp m_ftp;

private:
  CString m_url;
  int m_port;
  unsigned m_defaultPort;
};
