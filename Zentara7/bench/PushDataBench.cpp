// Push Data of a generated chart of 10^5 positions to a workbook on disk: the whole push (the
// positions collected and sorted, the table built and the .xlsx written), beside libxlsxwriter
// writing the same table of names straight into a workbook.
#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <QApplication>

#include <string>
#include <vector>

#include "BenchProgram.h"
#include "TreeProject.h"
#include "ZTChart/elements/boxes/ZTElementLists.h"
#include "ZTViewCtrl/CopyTableInfo.h"
#include "ZTViewCtrl/TableExport.h"
#include "ZTViewCtrl/ZTExtView.h"
#include "document/PushData.h"
#include "vlx/XChart.h"

namespace {

constexpr size_t kPushBoxes = 100000;

struct CPushChart {
  CNullHost host;
  CContourTree tree;
  TreeProject chart;
  XPtr<XChart> xchart;
  std::vector<std::string> names;
  CPushChart() {
    tree.MakeRandom(kPushBoxes, 11);
    chart = MakeTreeProject(host, tree, u"Name");
    chart.subChart->GetChart(&xchart);
    CXPositionList positions;
    CZTExtView::GetPositionTree(CTableExport::RootPosition(xchart.get()).get(), &positions, true);
    for (XChPosition* box : positions) names.push_back(ToUtf8(chart.texts[box]));
  }
};

CPushChart& PushChart() {
  static CPushChart chart;
  return chart;
}

CScratchFolder& PushScratch() {
  static CScratchFolder scratch("pushbench");
  return scratch;
}

void BM_PushDataToWorkbook(benchmark::State& state) {
  CPushChart& chart = PushChart();
  CCopyTableInfo settings(chart.chart.project.get());
  settings.GetColumns() = {u"Name"};
  const CString output = FromUtf8((PushScratch().Path() / "pushed.xlsx").string());
  for (auto _ : state)
    benchmark::DoNotOptimize(PushData(kPushSpreadsheet, chart.xchart.get(), &settings, output, true, false, nullptr,
                                      false, 0, -1));
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(chart.names.size()));
}

void BM_XlsxWriterSameTable(benchmark::State& state) {
  CPushChart& chart = PushChart();
  const std::string output = (PushScratch().Path() / "direct.xlsx").string();
  for (auto _ : state) {
    lxw_workbook* workbook = workbook_new(output.c_str());
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    worksheet_write_string(sheet, 0, 0, "Name", nullptr);
    lxw_row_t row = 1;
    for (const std::string& name : chart.names) worksheet_write_string(sheet, row++, 0, name.c_str(), nullptr);
    benchmark::DoNotOptimize(workbook_close(workbook));
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(chart.names.size()));
}

}  // namespace

BENCHMARK(BM_PushDataToWorkbook)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_XlsxWriterSameTable)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The workbook export goes through the clipboard, which needs the application.
  QApplication qt(argc, argv);
  CBenchApp app;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
