// The Templates panel's scan of a folder of 200 templates (120 design, 40 box, 40 branch) until its
// three lists are filled, beside createThumbnail over the same files in a plain loop on one
// thread. The templates are written once, through the program's own saving, into a folder of the
// bench's own.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "VLZtxx/ProjectCreation.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTViewCtrl/FileWatch.h"
#include "app/ZentaraApp.h"
#include "platform/ui/Frame.h"
#include "templates/TemplPalette.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XProject.h"

namespace fs = std::filesystem;

namespace {

constexpr int kDesigns = 120, kBoxes = 40, kBranches = 40;

CString Wide(const fs::path& path) { return FromUtf8(path.string()); }

class CBenchHost : public ITemplateHost {
public:
  bool ApplyTemplateToActiveView(const CString&, int) override { return false; }
  bool HasActiveChartView() override { return false; }
  bool SelectionHoldsBox() override { return false; }
  bool HasSelectedSubcharts() override { return false; }
  bool GetTemplateAndChartFolders(CString&, CString&) override { return false; }
  CFileWatch* GetFileWatch() override { return nullptr; }
};

struct Templates {
  fs::path root;
  std::vector<std::pair<fs::path, ETemplateType>> files;
};

XPtr<XChPosition> TopBox(XProject* project) {
  XPtr<XChSubChart> subChart;
  project->GetFirstSubChart(&subChart);
  XPtr<XChPosition> top;
  if (subChart) subChart->ForEachBox([](XChPosition* box, void* context) {
    auto& first = *static_cast<XPtr<XChPosition>*>(context);
    if (!first) first = box;
  }, &top, false, false);
  return top;
}

Templates& Folder(CZentaraApp& app) {
  static Templates made = [&] {
    Templates templates;
    CString root;
    app.GetTemplatesPath(ettDesign, root, true);
    templates.root = ToUtf8(root.str());
    XPtr<XProject> project;
    XCreateProject(&project, &app, true, nullptr);
    XSetFileType(project.get(), eflTemplate7, ettDesign);
    for (int i = 0; i < kDesigns; ++i) {
      const fs::path path = templates.root / ("Design " + std::to_string(i) + ".ztxt");
      XSaveProjectFile(project.get(), Wide(path).GetString(), eflTemplate7, false);
      templates.files.emplace_back(path, ettDesign);
    }
    for (const auto& [kind, count] : {std::pair{ettBox, kBoxes}, std::pair{ettBranch, kBranches}}) {
      CString folder;
      app.GetTemplatesPath(kind, folder, true);
      for (int i = 0; i < count; ++i) {
        const fs::path path = fs::path(ToUtf8(folder.str())) / ("Template " + std::to_string(i) + ".ztxt");
        XPtr<XProject> written;
        XSaveProjectAsTemplate(TopBox(project.get()).get(), Wide(path).GetString(), &written);
        templates.files.emplace_back(path, kind);
      }
    }
    return templates;
  }();
  return made;
}

CZentaraApp& App() {
  static CZentaraApp* app = [] {
    const fs::path home = fs::temp_directory_path() / ("templates-bench-" + std::to_string(::getpid()));
    fs::create_directories(home / "Documents");
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    setenv("ZT_REGISTRY_ROOT", (home / "registry").c_str(), 1);
    return new CZentaraApp;
  }();
  return *app;
}

void BM_PanelScan(benchmark::State& state) {
  CZentaraApp& app = App();
  Folder(app);
  CBenchHost host;
  CFrameWnd parent;
  parent.Create(nullptr, u"Bench", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 600), nullptr, 0);
  auto* palette = new CTemplPalette(nullptr, &host);
  palette->doCreate(&app, &parent);
  CTmplShortcutBar& bar = *palette->GetShortcutBar();
  for (auto _ : state) {
    bar.StartScan(CTemplPalette::kThumbWidth, CTemplPalette::kThumbHeight);
    while (bar.IsScanning()) QApplication::processEvents(QEventLoop::AllEvents, 5);
    QApplication::processEvents();
  }
  state.counters["design"] = bar.GetList(0)->GetItemCount();
  state.counters["box"] = bar.GetList(1)->GetItemCount();
  state.counters["branch"] = bar.GetList(2)->GetItemCount();
  palette->DestroyWindow();
  parent.DestroyWindow();
}
BENCHMARK(BM_PanelScan)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ThumbnailsAlone(benchmark::State& state) {
  CZentaraApp& app = App();
  const Templates& templates = Folder(app);
  int made = 0;
  for (auto _ : state) {
    made = 0;
    for (const auto& [path, kind] : templates.files) {
      std::unique_ptr<CBitmap> bitmap(CZTChart::createThumbnail(
          &app, Wide(path).GetString(), kind, CSize(CTemplPalette::kThumbWidth, CTemplPalette::kThumbHeight), kind == ettBranch));
      made += bitmap ? 1 : 0;
    }
  }
  state.counters["thumbnails"] = made;
}
BENCHMARK(BM_ThumbnailsAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication qt(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const char* home = std::getenv("HOME");
  if (home && std::string(home).find("templates-bench-") != std::string::npos) fs::remove_all(home);
  return 0;
}
