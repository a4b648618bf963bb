#include "publisher/SiteUpload.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "PubKit/PubParams.h"
#include "ZtUpload/CFtpDataManager.h"
#include "ZtUpload/CFtpSslDataManager.h"
#include "platform/Secret.h"
#include "vlx/XProject.h"
#include "vlx/XVariant.h"

namespace fs = std::filesystem;

namespace {

bool ReadStored(XProject* project, LONG id, DWORD kind, XVariant& value) {
  return project->GetParameterValue(id, -1, value) && value.Tag() == kind;
}

// The job's address, opened when it was stored sealed; empty when it cannot be opened.
CString OpenAddress(const CString& stored) {
  const std::string text = ToUtf8(stored.str());
  if (!secret::IsSealed(text)) return stored;
  std::string plain;
  return secret::Open(text, plain) ? FromUtf8(plain) : CString();
}

CString WithoutFinalSeparator(const CString& path) {
  CString trimmed = path;
  while (!trimmed.IsEmpty() && (trimmed.Right(1) == u"/" || trimmed.Right(1) == u"\\"))
    trimmed = trimmed.Left(trimmed.GetLength() - 1);
  return trimmed;
}

CString RemoteFolderName(const CString& siteFolder) {
  const CString folder = WithoutFinalSeparator(siteFolder);
  return folder.Mid(std::max(folder.ReverseFind(u'/'), folder.ReverseFind(u'\\')) + 1);
}

}  // namespace

bool PrepareRemoteFolder(XProject* project, const CString& siteFolder) {
  XVariant mode, port, site;
  if (!project || !ReadStored(project, pubparam::WebSaveMode, XVariant::kLong, mode) ||
      !ReadStored(project, pubparam::FtpServerPort, XVariant::kLong, port) ||
      !ReadStored(project, pubparam::FtpSite, XVariant::kText, site))
    return false;
  const CString address = OpenAddress(site.GetText());
  const CString name = RemoteFolderName(siteFolder);
  if (address.IsEmpty() || name.IsEmpty()) return false;
  try {
    std::unique_ptr<IFtpManager> ftp;
    if (mode.GetLong() == 4 || mode.GetLong() == 5)
      ftp = std::make_unique<CFtpSslDataManager>(mode.GetLong() == 5, int(port.GetLong()));
    else
      ftp = std::make_unique<CFtpDataManager>(nullptr, int(port.GetLong()));
    const bool ready = ftp->SetFtpUrl(&address) && ftp->Connect() &&
                       (ftp->SetCurrentDirectoryW(&name) || ftp->CreateDirectoryW(&name));
    ftp->Disconnect();
    return ready;
  } catch (const std::exception&) {
    return false;
  }
}

void CollectSiteFiles(const CString& folder, std::vector<CString>& list) {
  std::error_code error;
  const fs::path path(WithoutFinalSeparator(folder).str());
  if (folder.IsEmpty() || !fs::exists(path, error)) return;
  list.push_back(folder);
  const CString prefix = WithoutFinalSeparator(folder) + u"/";
  for (const auto& entry : fs::directory_iterator(path, error)) {
    const CString entryPath = prefix + CString(entry.path().filename().u16string());
    if (entry.is_directory(error))
      CollectSiteFiles(entryPath, list);
    else
      list.push_back(entryPath);
  }
}

std::vector<CString> UploadList(XProject* project, const CString& mainPage, const CString& siteFolder) {
  if (!PrepareRemoteFolder(project, siteFolder)) return {};
  return {mainPage, siteFolder};
}
