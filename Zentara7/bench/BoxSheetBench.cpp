// The box sheet's helper on a chart of many boxes, all selected: gathering what the selection
// shows for the sheet, and one apply of a fill colour as the sheet hands it over, beside the
// engine's own set-property command on the same positions.
//
//   boxsheet_bench [N [SEED]]   a random tree of N boxes (10000 by default)
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "BenchProgram.h"
#include "TreeProject.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "Widgetry/XPropInfo.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "controllers/BoxPropHelper.h"
#include "controllers/ZTController.h"
#include "document/ZTModel.h"
#include "document/ZentaraDoc.h"
#include "view/ZentaraView.h"
#include "vlx/XIterator.h"

namespace {

constexpr UINT kSelectAll = 154;

void Pump() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

XPtr<XProperty> Fill(COLORREF colour) {
  XPtr<XProperty> property;
  XCreateProp(&property, XP_BOX);
  auto& box = dynamic_cast<CBoxStyle&>(*property);
  box.background.SetStyle(CBackground::STYLE_SIMPLE);
  box.background.color = colour;
  property->SetMembers(CBoxStyle::M_BACKGROUND);
  return property;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const size_t n = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 10000;
  const uint32_t seed = argc > 2 ? uint32_t(std::strtoul(argv[2], nullptr, 10)) : 1;
  if (n == 0 || n > 1000000) {
    std::fprintf(stderr, "usage: boxsheet_bench [N [SEED]]\n");
    return 2;
  }
  QApplication qt(argc, argv);
  CScratchFolder scratch("boxsheetbench");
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
  document.SetPathName(path);
  auto view = std::make_unique<CZentaraView>();
  document.AddView(view.get());
  view->SetStartSubChart(subChart.get());
  view->CreateView(&child, CRect(0, 0, 1280, 800));
  child.SetActiveView(view.get());
  Pump();
  CXPropInfo* panel = CXPropInfo::createGlobalPropInfo(&app);
  panel->setPropAgent(view->GetViewport().GetController());

  const double selecting = Seconds([&] {
    view->OnCmdMsg(kSelectAll, int(CN_COMMAND), nullptr, nullptr);
    Pump();
  });
  CXObjList positions;
  CZTBoxList boxes(false);
  if (view->GetSelection()) view->GetSelection()->GetBoxList(boxes);
  for (CZTBox* box : boxes)
    if (box->GetXPosition()) positions.AddTail(box->GetXPosition());
  std::printf("boxes selected %d of a tree of %zu\n", int(positions.GetCount()), n);

  std::unique_ptr<CBoxPropHelper> helper;
  const double gathering = Seconds([&] { helper = std::make_unique<CBoxPropHelper>(view.get(), false); });
  CStdPropList changes;
  changes.Add(Fill(RGB(255, 0, 0)).get());
  const double applying = Seconds([&] { helper->onApply(&changes, eamSelection); });
  helper.reset();
  const XPtr<XProperty> blue = Fill(RGB(0, 0, 255));
  const double command = Seconds([&] {
    document.GetModel().ChangeProperties(static_cast<vlx::XObj*>(&positions), blue.get(), 0, 0);
  });
  std::printf("%-44s %10.3f s\n", "Select All", selecting);
  std::printf("%-44s %10.3f s\n", "gathering the selection for the box sheet", gathering);
  std::printf("%-44s %10.3f s\n", "one apply of a fill colour (Box Properties)", applying);
  std::printf("%-44s %10.3f s\n", "the engine's set-property command alone", command);
  panel->setPropAgent(nullptr);
  CXPropInfo::releaseGlobalPropInfo();
  view->DestroyWindow();
  view.reset();
  app.m_pMainWnd = nullptr;
  child.DestroyWindow();
  frame.DestroyWindow();
  return 0;
}
