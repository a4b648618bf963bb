// A text style given to the whole chart through the select tool (the positions, their fields,
// connectors and box-content layouts of every sub-chart, one undo step), beside the plain baseline:
// one engine command that sets the same style on every position. Each line gives the time and the
// number of engine commands sent.
//
//   chartfont_bench [N [SEED]]   a random tree of N boxes (10000 by default)
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "BenchProgram.h"
#include "TreeProject.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/records/CTextStyle.h"
#include "controllers/SelectController.h"
#include "document/ModelProperties.h"
#include "document/XPropList.h"
#include "document/ZTModel.h"
#include "document/ZentaraDoc.h"
#include "view/ZentaraView.h"
#include "vlx/XChPosition.h"

namespace {

void Pump() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const size_t n = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 10000;
  const uint32_t seed = argc > 2 ? uint32_t(std::strtoul(argv[2], nullptr, 10)) : 1;
  if (n == 0 || n > 1000000) {
    std::fprintf(stderr, "usage: chartfont_bench [N [SEED]]\n");
    return 2;
  }
  QApplication qt(argc, argv);
  CScratchFolder scratch("chartfontbench");
  CBenchApp app;
  const CString path = FromUtf8((scratch.Path() / "chart.ztx").string());
  {
    CNullHost host;
    CContourTree tree;
    tree.MakeRandom(n, seed);
    TreeProject made = MakeTreeProject(host, tree, u"Name");
    if (XSaveProjectFile(made.project.get(), path, eflProject7, true) != 0) {
      std::fprintf(stderr, "the project was not written\n");
      return 1;
    }
  }
  CBenchMainFrame frame;
  CMDIChildWnd child;
  frame.Create(nullptr, u"Zentara", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1320, 860), nullptr, 0);
  child.Create(nullptr, u"Chart", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1300, 840), &frame, 0);
  frame.MDIActivate(&child);
  app.m_pMainWnd = &frame;
  CZentaraDoc document;
  document.m_bAutoDelete = FALSE;
  XPtr<XChSubChart> subChart;
  if (!document.OnOpenDocument(path) || !document.GetXProject() || !document.GetXProject()->GetFirstSubChart(&subChart)) {
    std::fprintf(stderr, "the project did not open\n");
    return 1;
  }
  auto view = std::make_unique<CZentaraView>();
  document.AddView(view.get());
  view->SetStartSubChart(subChart.get());
  view->CreateView(&child, CRect(0, 0, 1280, 800));
  child.SetActiveView(view.get());
  Pump();
  auto* tool = dynamic_cast<CSelectController*>(view->GetViewport().GetController());
  if (!tool) {
    std::fprintf(stderr, "no select tool\n");
    return 1;
  }
  std::vector<XChPosition*> positions;
  const XPositionCallback collect = [](XChPosition* box, void* out) {
    static_cast<std::vector<XChPosition*>*>(out)->push_back(box);
  };
  view->GetXChart()->ForEachBox(collect, &positions, 0, 0);
  std::printf("positions %zu\n", positions.size());

  CTextStyle font(CTextStyle::M_HEIGHT | CTextStyle::M_COLOR);
  font.font.lfHeight = -15;
  font.color = RGB(20, 40, 60);
  XPtr<XProperty> property = MakeProperty(XP_TEXT, font);
  CStdPropList list;
  list.Add(property.get());
  CZTModel& model = document.GetModel();
  const auto report = [&model](const char* what, const std::function<void()>& work) {
    const size_t before = model.GetCommandsSent();
    const double seconds = Seconds(work);
    std::printf("%-44s %10.1f ms %8zu commands\n", what, seconds * 1e3, model.GetCommandsSent() - before);
  };
  report("text style in the whole chart's scope", [&] { tool->setStdPropList(&list, eamChart); });

  font.color = RGB(60, 40, 20);
  XPtr<XProperty> again = MakeProperty(XP_TEXT, font);
  CXObjVector targets;
  for (XChPosition* position : positions) targets.Add(position);
  CXPropList one(again.get());
  report("one command on every position (baseline)", [&] { model.ChangeProperties(&targets, &one, 6, 0); });

  child.SetActiveView(nullptr);
  view->DestroyWindow();
  app.m_pMainWnd = nullptr;
  child.DestroyWindow();
  frame.DestroyWindow();
  return 0;
}
