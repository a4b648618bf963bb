// The HTML publisher through the publisher program: a site of a chart made from a random tree of
// N boxes split into S sub-charts, its generation time with the number of files and bytes it
// wrote, and its upload to pyftpdlib, plain and over TLS, in files a second.
//
//   html_site_bench [N [S [SEED]]]     10^4 boxes and 50 sub-charts by default
#include <QGuiApplication>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "FtpTestServers.h"
#include "PubKit/PubParams.h"
#include "TreeProject.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "platform/Process.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XProject.h"
#include "vlx/XProjectEntries.h"
#include "vlx/XVariant.h"

namespace {

namespace fs = std::filesystem;

struct Split {
  std::vector<XChPosition*> boxes;
};

void CollectBox(XChPosition* box, void* context) { static_cast<Split*>(context)->boxes.push_back(box); }

// Every box at an even spread through the walk that may head a sub-chart of its own does, until
// the chart has the sub-charts asked for.
int SplitSubCharts(XProject& project, int wanted) {
  Split split;
  project.ForEachPosition(&CollectBox, &split);
  int made = 1;
  const size_t stride = std::max<size_t>(1, split.boxes.size() / size_t(wanted));
  for (size_t i = stride; i < split.boxes.size() && made < wanted; i += stride) {
    XPtr<XChSubChart> subChart;
    if (split.boxes[i]->CanCreateSubChart(false) && split.boxes[i]->CreateSubChart(&subChart, false) && subChart) ++made;
  }
  return made;
}

double Seconds(const std::vector<std::string>& arguments) {
  const auto start = std::chrono::steady_clock::now();
  const int status = WaitForProgram(StartProgramAt(ZT_PUBLISHER, arguments, std::nullopt));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return status == 0 ? seconds : -1;
}

void Count(const fs::path& folder, long& files, long long& bytes) {
  files = 0;
  bytes = 0;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) ++files, bytes += static_cast<long long>(entry.file_size());
}

void SetAddress(XProject& project, LONG mode, const std::string& address) {
  XSetProjectLong(&project, pubparam::WebSaveMode, -1, mode);
  XSetProjectLong(&project, pubparam::FtpServerPort, -1, -1);
  XVariant text;
  text.SetString(FromUtf8(address).GetString());
  project.SetParameterValue(pubparam::FtpSite, -1, text);
}

bool Save(XProject& project, const fs::path& path) {
  return XSaveProjectFile(static_cast<XSaveChoice*>(&project), path.u16string().c_str(), eflByExtension, true) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const std::string boxes = argc > 1 ? argv[1] : "10000", seed = argc > 3 ? argv[3] : "7";
  const int subCharts = argc > 2 ? std::atoi(argv[2]) : 50;
  std::string random = "--random";
  char* treeArgs[] = {argv[0], random.data(), const_cast<char*>(boxes.c_str()), const_cast<char*>(seed.c_str())};
  CContourTree tree;
  if (!LoadTree(4, treeArgs, tree)) {
    std::fprintf(stderr, "usage: html_site_bench [N [S [SEED]]]\n");
    return 2;
  }
  ftptest::CTempFolder work;
  fs::permissions(work.Path(), fs::perms::owner_all);
  CNullHost host;
  TreeProject made = MakeTreeProject(host, tree, u"Name");
  XProject& project = *made.project;
  const int split = SplitSubCharts(project, subCharts);
  XSetProjectLong(&project, pubparam::PublishTarget, -1, 7);
  XSetProjectLong(&project, pubparam::BookOrWall, -1, 1);
  XSetProjectLong(&project, pubparam::IncludeIndexPage, -1, 1);
  const fs::path job = work.Path() / "job.ztx", site = work.Path() / "site";
  fs::create_directories(site);
  if (!Save(project, job)) return 1;
  const std::string plugin = std::string(ZT_PLUGIN_FOLDER) + "/libHtmlOut.so";
  const double generated = Seconds({job.string(), plugin, (site / "org.html").string(), "-q"});
  long files = 0;
  long long bytes = 0;
  Count(site, files, bytes);
  std::printf("site of %zu boxes, %d sub-charts: %.2f s, %ld files, %lld bytes\n", tree.Size(), split, generated,
              files, bytes);

  fs::create_directories(work.Path() / "certificates");
  ftptest::CTestCertificates certificates(work.Path() / "certificates");
  setenv("SSL_CERT_FILE", certificates.authority.c_str(), 1);
  for (const bool tls : {false, true}) {
    const fs::path root = work.Path() / (tls ? "tls" : "plain");
    fs::create_directories(root / "www");
    ftptest::CPyFtpServer server(root, tls ? &certificates : nullptr);
    if (!server.IsRunning()) return 1;
    SetAddress(project, tls ? 4 : 1, "ftp://user:secret@localhost:" + std::to_string(server.Port()) + "/www");
    if (!Save(project, job)) return 1;
    const double seconds = Seconds({job.string(), plugin, "org.html", "-q"});
    // The run writes the site again before it uploads it.
    std::printf("generated and uploaded to pyftpdlib%s: %.2f s, %.1f files/s\n", tls ? " over TLS" : "", seconds,
                seconds > 0 ? double(files) / seconds : 0.0);
  }
  return 0;
}
