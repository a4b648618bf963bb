// A PDF publish job of a large chart up to its hand-over: the job made (`Create`, which seeds the
// options and prepares the job description) and the project saved as the temporary copy the
// Publisher program gets, each with its time per box.
//
//   publish_manager_bench FILE              a tree as the layout bench reads it
//   publish_manager_bench --random N SEED   a random tree of N boxes (10000 for the usual run)
#include <QGuiApplication>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>

#include "TreeProject.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZT5Wizard/CPublishManager.h"
#include "ZTDatabase/XZTDbMgr.h"
#include "vlx/XChart.h"

namespace fs = std::filesystem;

namespace {

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  CContourTree tree;
  if (!LoadTree(argc, argv, tree)) {
    std::cerr << "usage: publish_manager_bench FILE | publish_manager_bench --random N SEED\n";
    return 2;
  }
  char folder[] = "/tmp/zt-publish-bench-XXXXXX";
  if (!mkdtemp(folder)) return 1;
  setenv("XDG_CONFIG_HOME", folder, 1);
  setenv("ZT_REGISTRY_ROOT", folder, 1);
  std::unique_ptr<XZTDbMgr> db(CreateZTDbMgr());
  db->SetMDBProvider();
  db->SetDataSource(FromUtf8(std::string(folder) + "/settings.sqlite"));
  db->SetUser(u"bench");
  if (!db->Open()) return 1;

  const double n = static_cast<double>(tree.Size());
  CNullHost host;
  TreeProject project = MakeTreeProject(host, tree);
  const auto t0 = std::chrono::steady_clock::now();
  CPublishManager manager(db.get());
  CIPInfo info;
  info.m_nTarget = kTargetPdf;
  info.m_nRunMode = kRunSilent;
  info.m_strInputSource = FromUtf8(std::string(folder) + "/chart.ztx");
  manager.SetIPInfo(info);
  manager.SetSilentMode(true);
  manager.Create(project.project.get());
  const auto t1 = std::chrono::steady_clock::now();
  const std::string copy = std::string(folder) + "/copy.ztx";
  const int saved = XSaveProjectFile(static_cast<XSaveChoice*>(project.project.get()), FromUtf8(copy).GetString(), eflByExtension, true);
  const auto t2 = std::chrono::steady_clock::now();
  std::printf("boxes %zu\njob made (Create) %.1f ns/box\ntemporary copy saved %.1f ns/box (%s)\n", tree.Size(),
              Seconds(t1 - t0) * 1e9 / n, Seconds(t2 - t1) * 1e9 / n, saved == 0 ? "ok" : "failed");
  db.reset();
  fs::remove_all(folder);
  return saved == 0 ? 0 : 1;
}
