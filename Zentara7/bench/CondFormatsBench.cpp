// Conditional formats on a chart of many boxes: the helper's apply of 50 conditions, each giving
// the boxes a fill, in one step, and the chart laid out again under them, beside the same layout
// of the chart without conditions.
//
//   condformats_bench [N [SEED]]   a random tree of N boxes (10000 by default)
#include <QApplication>

#include <cstdio>
#include <list>
#include <string>
#include <vector>

#include "BenchChart.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CViewUpdateInfo.h"
#include "controllers/conditions/CondCatchers.h"
#include "controllers/conditions/CondFormatHlper.h"
#include "controllers/conditions/CondItem.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "document/ZentaraDoc.h"
#include "view/ZentaraView.h"

namespace {

constexpr int kConditions = 50;

void Relayout(CZentaraView* view) {
  constexpr int kFullRebuild = 255;
  CViewUpdateInfo info;
  info.GetInitInfo().SetInitKind(kFullRebuild);
  if (CZTChart* chart = view->GetZTChart()) chart->Reconstruct(info);
}

// A condition whose box format is a fill of its own colour.
CCondItem* FilledCondition(ICondCatcher& catcher, int number) {
  const std::string digits = std::to_string(number);
  CCondItem* record = catcher.CreateItem((CString(u"Bench") + CString(std::u16string(digits.begin(), digits.end()).c_str())).GetString());
  XPtr<XProperty> fill;
  XCreateProp(&fill, XP_BOX);
  auto& box = dynamic_cast<CBoxStyle&>(*fill);
  box.background.SetStyle(CBackground::STYLE_SIMPLE);
  box.background.color = RGB(number * 5, 0, 255 - number * 5);
  fill->SetMembers(CBoxStyle::M_BACKGROUND);
  CStdPropList& list = CCondFormatSet::ListOf(record->formats->valueMap, CCondFormatSet::kBoxKey);
  list.Remove(XP_BOX);
  list.Add(fill.get());
  return record;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  CTreeBenchArgs args;
  if (!args.Read(argc, argv, "condformats_bench")) return 2;
  QApplication qt(argc, argv);
  CScratchFolder scratch("condformatsbench");
  CBenchApp app;
  const CString path = FromUtf8((scratch.Path() / "chart.ztx").string());
  if (!WriteTreeProject(path, args)) return 1;
  CBenchChartWindow chart(app);
  if (!chart.Open(path)) return 1;
  CZentaraView* view = chart.view.get();
  CZTModel& model = chart.document.GetModel();

  const double plain = Seconds([&] { Relayout(view); });
  CCondGroupCatcher catcher(nullptr, chart.document.GetXProject(), view->GetXChart());
  std::list<CCondItem*> records;
  for (int number = 1; number <= kConditions; ++number) records.push_back(FilledCondition(catcher, number));
  const std::vector<CCondItem*> rows(records.begin(), records.end());
  bool applied = false;
  const double applying = Seconds([&] {
    CZTTransaction step(&model, u"Conditional formatting");
    applied = CCondFormatHlper::ApplyChanges(&catcher, records, rows, CCondFormatHlper::ModelRunner(&model));
  });
  const double conditioned = Seconds([&] { Relayout(view); });
  for (CCondItem* record : records) delete record;
  if (!applied) {
    std::fprintf(stderr, "the conditions were not applied\n");
    return 1;
  }
  std::printf("boxes %zu, conditions %d\n", args.boxes, kConditions);
  std::printf("%-44s %10.3f s\n", "applying the conditions in one step", applying);
  std::printf("%-44s %10.3f s\n", "laying the chart out under them", conditioned);
  std::printf("%-44s %10.3f s\n", "laying the chart out without them", plain);
  return 0;
}
