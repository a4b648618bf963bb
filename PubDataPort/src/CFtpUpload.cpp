#include "CFtpUpload.h"

#include <algorithm>
#include <exception>
#include <system_error>

#include "PubDataStrings.h"
#include "PubKit/PubParams.h"
#include "ZtUpload/CFtpDataManager.h"
#include "ZtUpload/CFtpSslDataManager.h"
#include "ZtUpload/FtpUrl.h"
#include "platform/Secret.h"
#include "vlx/IPublishProgress.h"

namespace fs = std::filesystem;

namespace {

constexpr LONG kNoIndex = -1;
constexpr int kMaxErrorText = 1024;

CString Wide(const fs::path& path) { return FromUtf8(path.string()); }

// A name the server would take as another folder than a child of the current one.
bool IsUnsafeRemoteName(const CString& name) {
  return name.IsEmpty() || name == u"." || name == u".." || name.Find(u'/') >= 0;
}

}  // namespace

CFtpUpload::CFtpUpload(IPidMgr& store, const std::string& tempFolder, ILocalProgress* local, IGlobalProgress* global)
    : m_store(store), m_local(local), m_global(global) {
  std::error_code error;
  m_tempFolder = fs::canonical(tempFolder, error);
}

CFtpUpload::~CFtpUpload() { Disconnect(); }

bool CFtpUpload::Run(const std::vector<CString>& paths) {
  if (!IsUploadMode(m_store.GetParamLong(pubparam::WebSaveMode, kNoIndex)) || paths.empty()) return true;
  bool ok = Connect();
  for (auto path = paths.begin(); ok && path != paths.end(); ++path) ok = UploadPath(fs::path(ToUtf8(path->str())));
  Disconnect();
  return ok;
}

CString CFtpUpload::ReadAddress() {
  const CString stored = m_store.GetParamStringW(pubparam::FtpSite, kNoIndex);
  const std::string text = ToUtf8(stored.str());
  if (!secret::IsSealed(text)) return stored;
  std::string plain;
  return secret::Open(text, plain) ? FromUtf8(plain) : CString();
}

bool CFtpUpload::Connect() {
  try {
    const LONG mode = m_store.GetParamLong(pubparam::WebSaveMode, kNoIndex);
    const int port = m_store.IsPidExists(pubparam::FtpServerPort, kNoIndex)
                         ? static_cast<int>(m_store.GetParamLong(pubparam::FtpServerPort, kNoIndex))
                         : -1;
    const CString address = ReadAddress();
    CFtpUrl url;
    if (!ParseFtpUrl(address, url)) {
      Message(IDS_FTP_URL_UNPARSED, HideFtpPassword(address));
      return false;
    }
    Text(IDS_FTP_CONNECTING);
    if (mode == 4 || mode == 5)
      m_ftp = std::make_unique<CFtpSslDataManager>(mode == 5, port);
    else
      m_ftp = std::make_unique<CFtpDataManager>(&address, port);
    m_ftp->SetFtpUrl(&address);
    if (!m_ftp->Connect()) return false;
    Text(IDS_FTP_CONNECTED, url.server);
    if (m_ftp->SetCurrentDirectoryW(&url.path)) return true;
    Message(IDS_FTP_NAVIGATE_FAILED, url.path);
  } catch (const std::exception& error) {
    Message(FromUtf8(std::string(error.what()).substr(0, kMaxErrorText)));
  } catch (...) {
    Message(IDS_FTP_CONNECT_EXCEPTION);
  }
  return false;
}

void CFtpUpload::Disconnect() {
  try {
    m_ftp.reset();
  } catch (...) {
    Message(IDS_FTP_CONNECT_EXCEPTION);
  }
}

bool CFtpUpload::IsInsideTempFolder(const fs::path& path) const {
  std::error_code error;
  const fs::path real = fs::canonical(path, error);
  if (error || m_tempFolder.empty()) return false;
  const auto [end, inside] = std::mismatch(m_tempFolder.begin(), m_tempFolder.end(), real.begin(), real.end());
  return end == m_tempFolder.end() && inside != real.end();
}

bool CFtpUpload::UploadPath(const fs::path& path) {
  try {
    if (!m_ftp) {
      Message(IDS_FTP_NOT_CONNECTED);
      return false;
    }
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    if (error || !fs::exists(status)) return false;
    const fs::path named = path.has_filename() ? path : path.parent_path();  // a trailing slash dropped
    const CString name = Wide(named.filename());
    if (IsUnsafeRemoteName(name) || !IsInsideTempFolder(path)) {
      Message(IDS_FTP_PATH_REFUSED, Wide(path));
      return false;
    }
    return fs::is_directory(path) ? UploadFolder(path, name) : UploadFile(path, name);
  } catch (const std::exception& error) {
    Message(FromUtf8(std::string(error.what()).substr(0, kMaxErrorText)));
  } catch (...) {
    Message(IDS_FTP_UPLOAD_EXCEPTION);
  }
  return false;
}

bool CFtpUpload::UploadFolder(const fs::path& folder, const CString& name) {
  // A link back to a folder being walked would walk it for ever.
  const fs::path real = fs::canonical(folder);
  if (std::find(m_walking.begin(), m_walking.end(), real) != m_walking.end()) {
    Message(IDS_FTP_PATH_REFUSED, Wide(folder));
    return false;
  }
  m_walking.push_back(real);
  const bool ok = UploadEntries(folder, name);
  m_walking.pop_back();
  return ok;
}

bool CFtpUpload::UploadEntries(const fs::path& folder, const CString& name) {
  Text(IDS_FTP_CREATING_FOLDER, name);
  if (!m_ftp->CreateDirectoryW(&name)) Message(IDS_FTP_CREATE_FOLDER_FAILED, name);
  if (!m_ftp->SetCurrentDirectoryW(&name)) {
    Message(IDS_FTP_CHANGE_FOLDER_FAILED, name);
    return false;
  }
  bool ok = true;
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; ok && !error && entry != end; entry.increment(error))
    ok = UploadPath(entry->path());
  ok = ok && !error;
  // Back to the parent after a failure too, so that no later file lands in this folder.
  const CString parent = u"..";
  if (m_ftp->SetCurrentDirectoryW(&parent)) return ok;
  Message(IDS_FTP_RETURN_FAILED, name);
  return false;
}

bool CFtpUpload::UploadFile(const fs::path& file, const CString& name) {
  Text(IDS_FTP_UPLOADING_FILE, name);
  const CString local = Wide(file);
  return m_ftp->LocFileToFtpFile(&local, &name, m_local);
}

void CFtpUpload::Text(UINT id, const CString& argument) {
  if (m_local) m_local->SetText((PubString(id) + argument).GetString());
}

void CFtpUpload::Message(UINT id, const CString& argument) { Message(PubString(id) + argument); }

void CFtpUpload::Message(const CString& text) {
  if (m_global) m_global->AddMessage(text.GetString());
}
