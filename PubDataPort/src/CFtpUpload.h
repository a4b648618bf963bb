#pragma once
// The upload of a job's published files to the FTP server the job names: the listed files and
// folder trees, from the data interface's private folder only, into the address's folder.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/CString.h"
#include "platform/Types.h"
#include "vlx/IPidMgr.h"

class IFtpManager;
class IGlobalProgress;
class ILocalProgress;

class CFtpUpload {
public:
  CFtpUpload(IPidMgr& store, const std::string& tempFolder, ILocalProgress* local, IGlobalProgress* global);
  ~CFtpUpload();
  CFtpUpload(const CFtpUpload&) = delete;
  CFtpUpload& operator=(const CFtpUpload&) = delete;

  // True when the job uploads nothing, or when it connected and every path went up.
  bool Run(const std::vector<CString>& paths);

  // The upload modes of "WEB Save Mode": plain FTP, TLS after "AUTH", TLS from the start.
  static bool IsUploadMode(LONG mode) { return mode == 1 || mode == 4 || mode == 5; }

private:
  bool Connect();
  // Reads the job's address, opening it when it was stored sealed.
  CString ReadAddress();
  bool UploadPath(const std::filesystem::path& path);
  bool UploadFolder(const std::filesystem::path& folder, const CString& name);
  // Creates the remote folder, uploads the folder's entries into it and returns to its parent.
  bool UploadEntries(const std::filesystem::path& folder, const CString& name);
  bool UploadFile(const std::filesystem::path& file, const CString& name);
  void Disconnect();
  // Whether the path, with every link resolved, lies inside the private folder.
  bool IsInsideTempFolder(const std::filesystem::path& path) const;
  void Text(UINT id, const CString& argument = CString());
  void Message(UINT id, const CString& argument = CString());
  void Message(const CString& text);

  IPidMgr& m_store;
  std::filesystem::path m_tempFolder;
  ILocalProgress* m_local;
  IGlobalProgress* m_global;
  std::unique_ptr<IFtpManager> m_ftp;
  std::vector<std::filesystem::path> m_walking;  // the local folders being uploaded, outermost first
};
