#include "CPublisherApp.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "CPublisherCmdLineInfo.h"
#include "CPublisherDlg.h"
#include "PublisherResources.h"
#include "VLZtxx/files/Ascii85.h"
#include "VLZtxx/files/PasswordPrompt.h"
#include "platform/ModuleLibrary.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kMostPasswordText = 4096;

void Refuse(const std::string& why) { std::fprintf(stderr, "zentara7-publisher: %s\n", why.c_str()); }

// Owned by this user, and by no one else to read or write.
bool IsPrivate(const std::string& path, mode_t kind, mode_t mode) {
  struct stat info{};
  return lstat(path.c_str(), &info) == 0 && (info.st_mode & S_IFMT) == kind && info.st_uid == geteuid() &&
         (info.st_mode & 07777) == mode;
}

// Whether the folder stands directly in one of the temporary roots a caller makes its folders in.
bool IsInTemporaryRoot(const std::string& folder) {
  std::error_code error;
  const fs::path parent = fs::canonical(folder, error).parent_path();
  if (error) return false;
  for (const char* name : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
    const char* root = std::getenv(name);
    if (root && *root && fs::equivalent(parent, root, error)) return true;
  }
  return fs::equivalent(parent, "/tmp", error);
}

// Whether the folder holds nothing but the file.
bool HoldsOnly(const std::string& folder, const std::string& file) {
  std::error_code error;
  fs::directory_iterator entry(folder, error);
  if (error || entry == fs::directory_iterator()) return false;
  const bool first = entry->path().filename() == fs::path(file).filename();
  return first && ++entry == fs::directory_iterator();
}

}  // namespace

CPublisherApp::CPublisherApp() : CWinApp(u"Publisher") {}

CPublisherApp::~CPublisherApp() = default;

int CPublisherApp::Run(const CPublisherCmdLineInfo& commandLine) {
  AfxSetResourceHandle(LoadLocalizedResources(PublisherModule(), 0, u"ZT7Res"));
  CPrintDataHolder::initInstance(this);
  CPublishJob job;
  int code = Start(commandLine, job);
  if (code == kExitDone) {
    code = job.silent ? (CPublisherDlg(std::move(job), this, this).RunSilently() ? kExitFailed : kExitDone)
                      : RunDialog(std::move(job));
    CZTIFHolderFake::exitInstance();
  }
  // The caller handed the temporary project over with the start, refused or not.
  if (!commandLine.m_params.empty()) RemoveTemporaryProject(commandLine.m_params[0]);
  CPrintDataHolder::exitInstance();
  return code;
}

int CPublisherApp::Start(const CPublisherCmdLineInfo& commandLine, CPublishJob& job) {
  const auto& params = commandLine.m_params;
  if (params.size() < 3) {
    Refuse("usage: zentara7-publisher PROJECT PUBLISHER-LIBRARY OUTPUT [-q]");
    return kExitRefused;
  }
  job.projectPath = params[0];
  job.libraryPath = params[1];
  job.outputPath = params[2];
  job.silent = (params.size() > 3 && params[3] == u"q") || m_bNoDisplay;
  std::string reason;
  job.library = LoadModuleLibraryAt(ToUtf8(job.libraryPath.str()), kPublisherMarker, &reason);
  if (!job.library) {
    Refuse("the publisher library was refused: " + reason);
    return kExitRefused;
  }
  if (!CChartAppImpl::initInstance(nullptr)) {
    FreeModuleLibrary(job.library);
    Refuse("the chart library did not start");
    return kExitFailed;
  }
  // No one may be asked for a password: it comes on standard input or not at all.
  ztxcrypt::SetPasswordPrompt(nullptr);
  return kExitDone;
}

int CPublisherApp::RunDialog(CPublishJob job) {
  m_dialog = std::make_unique<CPublisherDlg>(std::move(job), this, this);
  m_pMainWnd = m_dialog.get();
  if (!m_dialog->Create()) return kExitFailed;
  QApplication::exec();
  const int code = m_dialog->GetExitCode();
  m_pMainWnd = nullptr;
  m_dialog.reset();
  return code;
}

void CPublisherApp::getCmdLinePswd(std::string& password) const {
  std::call_once(m_passwordRead, [this] {
    if (isatty(STDIN_FILENO)) return;
    std::string line;
    for (int c; line.size() < kMostPasswordText && (c = std::getchar()) != EOF && c != '\n';) line += char(c);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (line.empty()) return;
    m_password.resize(nsPID::Ascii85Decode(line.c_str(), 0, nullptr));
    m_password.resize(nsPID::Ascii85Decode(line.c_str(), m_password.size(), m_password.data()));
  });
  password = m_password;
}

void CPublisherApp::RemoveTemporaryProject(const CString& path) const {
  const std::string file = ToUtf8(path.str());
  const size_t slash = file.rfind('/');
  if (slash == std::string::npos || slash == 0) return;
  const std::string folder = file.substr(0, slash);
  // Only the caller's private copy goes: a project the user keeps elsewhere stays.
  if (!IsPrivate(folder, S_IFDIR, 0700) || !IsPrivate(file, S_IFREG, 0600) || !IsInTemporaryRoot(folder) ||
      !HoldsOnly(folder, file))
    return;
  unlink(file.c_str());
  rmdir(folder.c_str());
}
