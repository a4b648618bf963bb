// The publisher program end to end: the sample published with the test publisher, start to
// exit with its peak memory, beside the main program's print-to run of the same sample; and the
// upload of a site of small files through the data interface to pyftpdlib, plain and over TLS.
//
//   publisher_bench [files]          10^3 files by default
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FtpTestServers.h"
#include "NullHost.h"
#include "PubKit/PubParams.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZTChart/elements/chart/CDataInterfaceHolder.h"
#include "vlx/XProjectEntries.h"
#include "vlx/XPtr.h"
#include "vlx/XVariant.h"

namespace {

namespace fs = std::filesystem;

struct Run {
  double seconds = 0;
  long peakKiB = 0;
  int status = -1;
};

Run RunProcess(const std::string& program, const std::vector<std::string>& arguments, const fs::path& folder) {
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("ZT_REGISTRY_ROOT", (folder / "registry").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    const int quiet = ::open("/dev/null", O_WRONLY);
    ::dup2(quiet, STDERR_FILENO);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  Run run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.peakKiB = usage.ru_maxrss;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// The sample with a book of every page item, in a private folder as the publish manager makes
// one; the program removes both when it ends.
fs::path WriteJob(const fs::path& scratch, int run) {
  const fs::path folder = scratch / ("job" + std::to_string(run));
  fs::create_directory(folder);
  fs::permissions(folder, fs::perms::owner_all);
  CNullHost host;
  XPtr<XProject> sample;
  if (XOpenProjectFile(&sample, &host, FromUtf8(ZT_SAMPLE).GetString(), eflAny, ettNone) != 0) return {};
  XSetProjectLong(sample.get(), pubparam::BookOrWall, -1, 1);
  for (int pid : {pubparam::IncludeTitlePage, pubparam::IncludeContentsPage, pubparam::IncludeIndexPage})
    XSetProjectLong(sample.get(), pid, -1, 1);
  const fs::path project = folder / "project.ztx";
  if (XSaveProjectFile(static_cast<XSaveChoice*>(sample.get()), project.u16string().c_str(), eflByExtension, true) != 0) return {};
  fs::permissions(project, fs::perms::owner_read | fs::perms::owner_write);
  return project;
}

// The upload of the files through a data interface whose job names the server.
double Upload(int files, LONG mode, unsigned port) {
  CNullHost host;
  XPtr<XProject> project;
  XCreateProject(&project, &host, false, nullptr);
  XSetProjectLong(project.get(), pubparam::WebSaveMode, -1, mode);
  XVariant address;
  const std::string url = "ftp://user:secret@localhost:" + std::to_string(port) + "/";
  const CString wide = FromUtf8(url);
  address.SetString(wide.GetString());
  project->SetParameterValue(pubparam::FtpSite, -1, address);
  CDataInterfaceHolder holder(project.get(), u"site", nullptr, nullptr, true);
  if (holder.IsEmpty()) return -1;
  CString output;
  holder->GetOutputPath(output);
  const fs::path site = ToUtf8(output.str());
  fs::create_directories(site);
  for (int i = 0; i < files; ++i) std::ofstream(site / ("page" + std::to_string(i) + ".htm")) << "<p>" << i << "</p>\n";
  holder->AddUploadFiles({output});
  const auto start = std::chrono::steady_clock::now();
  const bool ok = holder->UploadFiles();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return ok ? seconds : -1;
}

}  // namespace

int main(int argc, char** argv) {
  const int files = argc > 1 ? std::atoi(argv[1]) : 1000;
  char scratch[] = "/tmp/zt-publisher-bench-XXXXXX";
  if (!::mkdtemp(scratch)) return 2;
  const fs::path folder = scratch;
  const std::string publisher = std::string(ZT_PLUGIN_FOLDER) + "/libZtTestPublisher.so";
  Run best, printed;
  for (int i = 0; i < 3; ++i) {
    const fs::path project = WriteJob(folder, i);
    if (project.empty()) return 2;
    const Run run = RunProcess(ZT_PUBLISHER, {project.string(), publisher, (folder / "out.pdf").string(), "-q"}, folder);
    if (i == 0 || run.seconds < best.seconds) best = run;
    const Run print = RunProcess(ZT_PROGRAM, {"-pt", ZT_SAMPLE, "ZT", "ZT", "FILE:" + (folder / "p.pdf").string()}, folder);
    if (i == 0 || print.seconds < printed.seconds) printed = print;
  }
  std::printf("%-28s %10s %10s %6s\n", "run", "seconds", "peak MB", "status");
  std::printf("%-28s %10.2f %10.1f %6d\n", "publisher, test publisher", best.seconds, best.peakKiB / 1024.0, best.status);
  std::printf("%-28s %10.2f %10.1f %6d\n", "zentara7 -pt", printed.seconds, printed.peakKiB / 1024.0, printed.status);

  ftptest::CTempFolder root, certificateFolder;
  ftptest::CTestCertificates certificates(certificateFolder.Path());
  setenv("SSL_CERT_FILE", certificates.authority.c_str(), 1);
  ftptest::CPyFtpServer plain(root.Path(), nullptr), tls(root.Path(), &certificates);
  std::printf("%-28s %10.2f\n", ("upload " + std::to_string(files) + " files, FTP").c_str(),
              Upload(files, 1, plain.Port()));
  std::printf("%-28s %10.2f\n", ("upload " + std::to_string(files) + " files, TLS").c_str(),
              Upload(files, 4, tls.Port()));
  fs::remove_all(folder);
  return 0;
}
