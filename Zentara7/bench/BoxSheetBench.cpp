// The box sheet's helper on a chart of many boxes, all selected: gathering what the selection
// shows for the sheet, and one apply of a fill colour as the sheet hands it over, beside the
// engine's own set-property command on the same positions.
//
//   boxsheet_bench [N [SEED]]   a random tree of N boxes (10000 by default)
#include <QApplication>

#include <cstdio>
#include <memory>

#include "BenchChart.h"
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
  CTreeBenchArgs args;
  if (!args.Read(argc, argv, "boxsheet_bench")) return 2;
  QApplication qt(argc, argv);
  CScratchFolder scratch("boxsheetbench");
  CBenchApp app;
  const CString path = FromUtf8((scratch.Path() / "chart.ztx").string());
  if (!WriteTreeProject(path, args)) return 1;
  CBenchChartWindow chart(app);
  if (!chart.Open(path)) return 1;
  CZentaraDoc& document = chart.document;
  CZentaraView* view = chart.view.get();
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
  std::printf("boxes selected %d of a tree of %zu\n", int(positions.GetCount()), args.boxes);

  std::unique_ptr<CBoxPropHelper> helper;
  const double gathering = Seconds([&] { helper = std::make_unique<CBoxPropHelper>(view, false); });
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
  return 0;
}
