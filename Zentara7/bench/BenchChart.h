#pragma once
// What the benches over a chart of many boxes share: the size and seed from their command line, a
// random tree saved as a project file, and that project open in a chart window of a frame.
#include <QApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "BenchProgram.h"
#include "TreeProject.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "document/ZentaraDoc.h"
#include "view/ZentaraView.h"

// "<bench> [N [SEED]]": a random tree of N boxes (10000 by default, at most 10^6).
struct CTreeBenchArgs {
  size_t boxes = 10000;
  uint32_t seed = 1;
  // False, with the usage printed, when N is out of range.
  bool Read(int argc, char** argv, const char* bench) {
    if (argc > 1) boxes = std::strtoull(argv[1], nullptr, 10);
    if (argc > 2) seed = uint32_t(std::strtoul(argv[2], nullptr, 10));
    if (boxes != 0 && boxes <= 1000000) return true;
    std::fprintf(stderr, "usage: %s [N [SEED]]\n", bench);
    return false;
  }
};

// The tree as a project file whose boxes show a "Name" field; false after saying why.
inline bool WriteTreeProject(const CString& path, const CTreeBenchArgs& args) {
  CNullHost host;
  CContourTree tree;
  tree.MakeRandom(args.boxes, args.seed);
  TreeProject made = MakeTreeProject(host, tree, u"Name");
  if (XSaveProjectFile(made.project.get(), path, eflProject7, true) == 0) return true;
  std::fprintf(stderr, "the project was not written\n");
  return false;
}

// A main frame with one chart window of 1280 x 800 pixels over a project file's first sub-chart.
class CBenchChartWindow {
public:
  explicit CBenchChartWindow(CBenchApp& app) : m_app(app) {
    frame.Create(nullptr, u"Zentara", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1320, 860), nullptr, 0);
    child.Create(nullptr, u"Chart", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1300, 840), &frame, 0);
    frame.MDIActivate(&child);
    app.m_pMainWnd = &frame;
    document.m_bAutoDelete = FALSE;
  }
  ~CBenchChartWindow() {
    child.SetActiveView(nullptr);
    if (view) view->DestroyWindow();
    view.reset();
    m_app.m_pMainWnd = nullptr;
    child.DestroyWindow();
    frame.DestroyWindow();
  }

  // False after saying why.
  bool Open(const CString& path) {
    XPtr<XChSubChart> subChart;
    if (!document.OnOpenDocument(path) || !document.GetXProject() || !document.GetXProject()->GetFirstSubChart(&subChart)) {
      std::fprintf(stderr, "the project did not open\n");
      return false;
    }
    document.SetPathName(path);
    view = std::make_unique<CZentaraView>();
    document.AddView(view.get());
    view->SetStartSubChart(subChart.get());
    view->CreateView(&child, CRect(0, 0, 1280, 800));
    child.SetActiveView(view.get());
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    return true;
  }

  CBenchMainFrame frame;
  CMDIChildWnd child;
  CZentaraDoc document;
  std::unique_ptr<CZentaraView> view;

private:
  CBenchApp& m_app;
};
