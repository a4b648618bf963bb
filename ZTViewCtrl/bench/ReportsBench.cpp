// The Reports panel's grid filled with the report "By title" (grouped by Title with its count,
// Name and Salary, group and report totals) over a chart of N boxes, again and into a new grid,
// beside the engine's positions list alone; and the filled grid paged to its end beside a plain
// QTableView of the same cells.
//
//   reports_bench [N [SEED]] [benchmark flags]     10^4 boxes by default
#include <benchmark/benchmark.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "NullHost.h"
#include "TreeProject.h"
#include "VLZtxx/PositionsList.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "ZTChart/text/ReportWrap.h"
#include "ZTViewCtrl/ChartAppImpl.h"
#include "panels/reports/ReportCtrl.h"
#include "platform/ui/WinApp.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XProperty.h"

namespace {

class CReportsBenchApp : public CWinApp, public CChartAppImpl, public IXProject {
public:
  CReportsBenchApp() : CWinApp(u"reports_bench") {}
  IPrintDataHolder* getPrintDataHolder() override { return nullptr; }
  int GetAppKind() override { return 0; }
  void DoCommand(XCommand&, const WCHAR*) override {}
  XChartApp* getXChartApp() override { return this; }
};

constexpr const char16_t* kTitles[] = {u"Engineer", u"Analyst", u"Planner", u"Accountant", u"Designer",
                                       u"Manager", u"Tester", u"Writer", u"Buyer", u"Dispatcher"};

struct CPayroll {
  XProject* project;
  LONG title, salary;
  int next = 0;
};

void Pay(XChPosition* box, void* context) {
  auto* payroll = static_cast<CPayroll*>(context);
  SetValue(*payroll->project, box, payroll->title, kTitles[payroll->next % std::size(kTitles)]);
  XPtr<XChField> field;
  XPtr<XChFieldVal> value;
  if (box->GetField(payroll->salary, &field) && field && field->GetFieldVal(&value) && value) {
    XCommand assign(u"", static_cast<vlx::XObj*>(value.get()));
    assign.value.SetMoney(LONGLONG(1000 + payroll->next % 97) * 10000);
    payroll->project->ExecuteCommand(assign);
  }
  ++payroll->next;
}

LONG MakeMoneyField(XProject& project, const WCHAR* name) {
  XPtr<XChFieldDef> def;
  if (project.CreateFieldDef(&def, -1) < 0 || !def) return -1;
  XPtr<XProperty> property;
  XCreateProp(&property, XP_FIELD_DEF);
  auto& kind = dynamic_cast<CFieldDefStyle&>(*property);
  kind.schema = efsMoney;
  kind.owner = efoPosition;
  property->SetMembers(CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER);
  project.ExecuteCommand(XCommand(property.get(), def.get()));
  project.ExecuteCommand(XCommand(name, static_cast<vlx::XObj*>(def.get())));
  return def->GetId();
}

XPtr<XChReport> MakeByTitle(XProject& project, LONG name, LONG title, LONG salary) {
  XPtr<XChFieldDef> nameDef, titleDef, salaryDef;
  project.GetFieldDef(name, &nameDef);
  project.GetFieldDef(title, &titleDef);
  project.GetFieldDef(salary, &salaryDef);
  CReportWrap wrap(&project, u"By title");
  wrap.style.showDetail = 1;
  wrap.style.showGrid = 1;
  XPtr<CRepGroupWrap> group(new CRepGroupWrap(&project, erftField));
  group->field = titleDef;
  group->style.includeCount = 2;
  group->summaries[estTotals].Add(salaryDef.get());
  wrap.groups.push_back(group);
  wrap.detail->style.includeCount = 1;
  wrap.detail->summaries[estTotals].Add(salaryDef.get());
  for (XChFieldDef* field : {nameDef.get(), salaryDef.get()}) {
    CRepSelWrap column;
    column.field = XPtr<XChFieldDef>(field);
    wrap.columns.push_back(column);
  }
  wrap.Save(&project);
  return XPtr<XChReport>(wrap.GetOriginalReport());
}

CReportCtrl* g_grid = nullptr;
QTableView* g_table = nullptr;
XPtr<XChart> g_chart;

void BM_ReportFillByTitle(benchmark::State& state) {
  for (auto _ : state) g_grid->FillReport(g_chart.get(), nullptr);
  state.counters["rows"] = double(g_grid->GetRowCount());
}

CWnd* g_window = nullptr;
CReportsBenchApp* g_app = nullptr;

// The first fill of a new grid, which grows it row by row.
void BM_ReportFirstFill(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    CReportCtrl grid(g_grid->GetReport(), g_app);
    grid.Create(g_window, CRect(0, 0, 580, 780), 102);
    grid.SetDisplayChoice(CReportCtrl::EChoices::EntireChart);
    state.ResumeTiming();
    grid.FillReport(g_chart.get(), nullptr);
    state.PauseTiming();
    grid.DestroyWindow();
    state.ResumeTiming();
  }
}

void BM_PositionsListAlone(benchmark::State& state) {
  size_t rows = 0;
  for (auto _ : state) {
    std::vector<XPtr<XChPosition>> positions;
    std::vector<XPtr<vlx::XObj>> objects;
    vlxutils::PosListOptions options(&positions, g_chart.get(), nullptr, nullptr);
    options.choice = vlxutils::PosListOptions::EntireChart;
    options.objects = &objects;
    vlxutils::CreatePositionsList(options);
    rows = objects.size();
  }
  state.counters["rows"] = double(rows);
}

// Each step shows the next page of rows, painted at once, to the end and round again.
void PageThrough(benchmark::State& state, QAbstractScrollArea* area) {
  QScrollBar* bar = area->verticalScrollBar();
  for (auto _ : state) {
    const int next = bar->value() + bar->pageStep();
    bar->setValue(next > bar->maximum() ? 0 : next);
    area->viewport()->repaint();
  }
}

void BM_ReportGridPaging(benchmark::State& state) {
  auto* area = qobject_cast<QAbstractScrollArea*>(g_grid->GetSafeHwnd());
  if (!area) area = g_grid->GetSafeHwnd()->findChild<QAbstractScrollArea*>();
  if (!area) {
    state.SkipWithError("the grid shows no scrolling area");
    return;
  }
  state.counters["pages"] = double(area->verticalScrollBar()->maximum() / std::max(1, area->verticalScrollBar()->pageStep()));
  PageThrough(state, area);
}

void BM_PlainTableViewPaging(benchmark::State& state) { PageThrough(state, g_table); }

}  // namespace

BENCHMARK(BM_ReportFillByTitle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportFirstFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PositionsListAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportGridPaging)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainTableViewPaging)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qt(argc, argv);
  std::vector<char*> rest{argv[0]};
  std::vector<std::string> numbers;
  for (int i = 1; i < argc; ++i) {
    if (argv[i][0] == '-') rest.push_back(argv[i]);
    else numbers.emplace_back(argv[i]);
  }
  const std::string boxes = numbers.size() > 0 ? numbers[0] : "10000", seed = numbers.size() > 1 ? numbers[1] : "7";
  std::string random = "--random";
  char* treeArgs[] = {argv[0], random.data(), const_cast<char*>(boxes.c_str()), const_cast<char*>(seed.c_str())};
  CContourTree tree;
  if (!LoadTree(4, treeArgs, tree)) {
    std::fprintf(stderr, "usage: reports_bench [N [SEED]]\n");
    return 2;
  }
  CReportsBenchApp app;
  CNullHost host;
  TreeProject made = MakeTreeProject(host, tree, u"Name");
  XProject& project = *made.project;
  made.subChart->GetChart(&g_chart);
  XPtr<XChFieldDef> nameDef;
  XPtr<XIterator> fields;
  project.EnumFieldDefs(&fields);
  for (XPtr<vlx::XObj> item; !nameDef && fields && fields->GetNext(&item);)
    if (auto* def = dynamic_cast<XChFieldDef*>(item.get()); def && dynamic_cast<XObject*>(def)->GetName().str() == u"Name")
      nameDef = XPtr<XChFieldDef>(def);
  CPayroll payroll{&project, MakeField(project, u"Title"), MakeMoneyField(project, u"Salary")};
  project.BeginUpdate(0, 0, false);
  project.ForEachPosition(&Pay, &payroll);
  project.EndUpdate(0, false);
  if (!nameDef || !g_chart) return 1;
  XPtr<XChReport> report = MakeByTitle(project, nameDef->GetId(), payroll.title, payroll.salary);

  CWnd window;
  window.Create(nullptr, u"reports_bench", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 800), nullptr, 0);
  window.ShowWindow(SW_SHOW);
  auto grid = std::make_unique<CReportCtrl>(report.get(), &app);
  if (!grid->Create(&window, CRect(0, 0, 580, 780), 101)) return 1;
  grid->SetDisplayChoice(CReportCtrl::EChoices::EntireChart);
  grid->FillReport(g_chart.get(), nullptr);
  g_grid = grid.get();
  g_window = &window;
  g_app = &app;
  std::fprintf(stderr, "%s boxes, %u report rows\n", boxes.c_str(), grid->GetRowCount());

  QStandardItemModel cells(int(grid->GetRowCount()), int(grid->GetColCount()));
  for (ROWCOL row = 1; row <= grid->GetRowCount(); ++row)
    for (ROWCOL col = 1; col <= grid->GetColCount(); ++col)
      cells.setItem(int(row - 1), int(col - 1), new QStandardItem(QString::fromStdU16String(grid->GetValueRowCol(row, col).str())));
  g_table = new QTableView(window.GetSafeHwnd());
  g_table->setModel(&cells);
  g_table->setGeometry(0, 0, 580, 780);
  g_table->show();
  for (int i = 0; i < 3; ++i) QApplication::processEvents();

  int count = int(rest.size());
  benchmark::Initialize(&count, rest.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  delete g_table;
  // The grid and the chart go before the project that holds them.
  g_grid = nullptr;
  grid.reset();
  g_chart.Release();
  report.Release();
  return 0;
}
