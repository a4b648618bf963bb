// Format Fields over a generated chart of 10^4 boxes and 20 fields: the helper's gathering (a walk
// for the fields the boxes show, a walk for their formats) and the command's update rule, beside
// one plain walk that reads the same fields' text and shadow.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "TreeProject.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "view/FormatFieldsHelper.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"

namespace {

constexpr size_t kBoxes = 10000;
constexpr int kFields = 20;

struct CFieldsChart {
  CNullHost host;
  CContourTree tree;
  TreeProject chart;
  std::vector<LONG> fields;
  CFieldsChart() {
    tree.MakeRandom(kBoxes, 7);
    chart = MakeTreeProject(host, tree);
    for (int i = 0; i < kFields; ++i)
      fields.push_back(MakeField(*chart.project, (u"Field " + std::u16string(1, char16_t(u'A' + i))).c_str()));
  }
};

CFieldsChart& Chart() {
  static CFieldsChart chart;
  return chart;
}

void BM_FormatFieldsGathering(benchmark::State& state) {
  CFieldsChart& chart = Chart();
  for (auto _ : state) {
    TFormatFieldsHelper helper(chart.chart.project.get(), chart.chart.subChart.get(), nullptr);
    benchmark::DoNotOptimize(helper.GetFieldFormats().size());
  }
}

void BM_FormatFieldsUpdateRule(benchmark::State& state) {
  CFieldsChart& chart = Chart();
  for (auto _ : state)
    benchmark::DoNotOptimize(
        TFormatFieldsHelper::ShowsFormattableField(chart.chart.project.get(), chart.chart.subChart.get()));
}

struct CPlainWalk {
  const std::vector<LONG>* fields;
  size_t read = 0;
};

void BM_PlainFieldWalk(benchmark::State& state) {
  CFieldsChart& chart = Chart();
  for (auto _ : state) {
    CPlainWalk walk{&chart.fields};
    chart.chart.subChart->ForEachBox(
        [](XChPosition* box, void* context) {
          auto& walk = *static_cast<CPlainWalk*>(context);
          for (LONG id : *walk.fields) {
            XPtr<XChField> field;
            if (!box || !box->GetField(id, &field) || !field) continue;
            CTextStyle text(CTextStyle::kAllMembers);
            CShadowStyle shadow(CShadowStyle::kAllMembers);
            field->GetTextLook(text, shadow, 0);
            ++walk.read;
          }
        },
        &walk, false, false);
    benchmark::DoNotOptimize(walk.read);
  }
}

}  // namespace

BENCHMARK(BM_FormatFieldsGathering)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatFieldsUpdateRule)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainFieldWalk)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
