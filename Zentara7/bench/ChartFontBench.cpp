// A text style given to the whole chart through the select tool (the positions, their fields,
// connectors and box-content layouts of every sub-chart, one undo step), beside the plain baseline:
// one engine command that sets the same style on every position. Each line gives the time and the
// number of engine commands sent.
//
//   chartfont_bench [N [SEED]]   a random tree of N boxes (10000 by default)
#include <QApplication>

#include <cstdio>
#include <functional>
#include <vector>

#include "BenchChart.h"
#include "VLZtxx/records/CTextStyle.h"
#include "controllers/SelectController.h"
#include "document/ModelProperties.h"
#include "document/XPropList.h"
#include "document/ZTModel.h"
#include "document/ZentaraDoc.h"
#include "view/ZentaraView.h"
#include "vlx/XChPosition.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  CTreeBenchArgs args;
  if (!args.Read(argc, argv, "chartfont_bench")) return 2;
  QApplication qt(argc, argv);
  CScratchFolder scratch("chartfontbench");
  CBenchApp app;
  const CString path = FromUtf8((scratch.Path() / "chart.ztx").string());
  if (!WriteTreeProject(path, args)) return 1;
  CBenchChartWindow chart(app);
  if (!chart.Open(path)) return 1;
  CZentaraDoc& document = chart.document;
  CZentaraView* view = chart.view.get();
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

  return 0;
}
