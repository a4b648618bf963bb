// The Directory panel in All Records over a project of N persons, each with a name: the fill, a
// sort by Name (a click on its label) and paging the grid to its end, beside a plain QTableView of
// the same texts, filled, sorted with std::sort and paged.
//
//   directory_bench [N [SEED]] [benchmark flags]     10^4 boxes by default
#include <benchmark/benchmark.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "TreeProject.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "ZTChart/view/ISelectionChange.h"
#include "ZTViewCtrl/ChartAppImpl.h"
#include "ZTViewCtrl/PersonsPalette.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/grid/GridCore.h"
#include "vlx/XChReports.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProperty.h"

namespace {

class CDirectoryBenchApp : public CWinApp, public CChartAppImpl {
public:
  CDirectoryBenchApp() : CWinApp(u"directory_bench") {}
  IPrintDataHolder* getPrintDataHolder() override { return nullptr; }
  int GetAppKind() override { return 0; }
};

// The project and its persons, with nothing selected.
class CAllPersons : public ISelectionChange {
public:
  CAllPersons(XProject* project, XChScenario* scenario) : m_project(project), m_scenario(scenario) {}
  XProject* getXProject() override { return m_project; }
  XChScenario* getXScenario() override { return m_scenario; }
  XChHierarchy* getXHierarchy() override { return nullptr; }
  XChart* getXChart() override { return nullptr; }
  XChSubChart* getXSubchart() override { return nullptr; }
  CZTSelection* getZtSelection() override { return nullptr; }
  IConstantEdit* getCnstHelper() override { return nullptr; }

private:
  XProject* m_project;
  XChScenario* m_scenario;
};

LONG MakePersonField(XProject& project, const WCHAR* name) {
  XPtr<XChFieldDef> def;
  if (project.CreateFieldDef(&def, -1) < 0 || !def) return -1;
  XPtr<XProperty> property;
  XCreateProp(&property, XP_FIELD_DEF);
  auto& kind = dynamic_cast<CFieldDefStyle&>(*property);
  kind.schema = efsGeneral;
  kind.owner = efoPerson;
  property->SetMembers(CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER);
  project.ExecuteCommand(XCommand(property.get(), def.get()));
  project.ExecuteCommand(XCommand(name, static_cast<vlx::XObj*>(def.get())));
  return def->GetId();
}

CPersonsPalette* g_panel = nullptr;
CGXGridCore* g_grid = nullptr;
CAllPersons* g_source = nullptr;
QTableView* g_table = nullptr;
QStandardItemModel* g_cells = nullptr;
std::vector<std::u16string> g_names;

void BM_DirectoryFillAllRecords(benchmark::State& state) {
  for (auto _ : state) g_panel->doZTSelChange(g_source);
  state.counters["rows"] = double(g_grid->GetRowCount());
}

void FillPlain() {
  g_cells->clear();
  g_cells->setRowCount(int(g_names.size()));
  g_cells->setColumnCount(1);
  for (size_t i = 0; i < g_names.size(); ++i) g_cells->setItem(int(i), 0, new QStandardItem(QString::fromStdU16String(g_names[i])));
}

void BM_PlainTableFill(benchmark::State& state) {
  for (auto _ : state) FillPlain();
}

// Each click sorts by Name again, the other way.
void BM_DirectorySortByName(benchmark::State& state) {
  for (auto _ : state) g_grid->OnLButtonClickedRowCol(1, 2, 0, CPoint());
}

void BM_PlainSortByName(benchmark::State& state) {
  bool up = true;
  for (auto _ : state) {
    std::vector<std::u16string> sorted = g_names;
    std::sort(sorted.begin(), sorted.end(), [up](const std::u16string& a, const std::u16string& b) { return up ? a < b : b < a; });
    benchmark::DoNotOptimize(sorted.data());
    up = !up;
  }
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

void BM_DirectoryPaging(benchmark::State& state) {
  CWnd* window = g_grid->GridWnd();
  auto* area = window ? qobject_cast<QAbstractScrollArea*>(window->GetSafeHwnd()) : nullptr;
  if (window && !area) area = window->GetSafeHwnd()->findChild<QAbstractScrollArea*>();
  if (!area) {
    state.SkipWithError("the grid shows no scrolling area");
    return;
  }
  PageThrough(state, area);
}

void BM_PlainTableViewPaging(benchmark::State& state) { PageThrough(state, g_table); }

}  // namespace

BENCHMARK(BM_DirectoryFillAllRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainTableFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectorySortByName)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSortByName)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectoryPaging)->Unit(benchmark::kMicrosecond);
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
    std::fprintf(stderr, "usage: directory_bench [N [SEED]]\n");
    return 2;
  }
  CDirectoryBenchApp app;
  CNullHost host;
  TreeProject made = MakeTreeProject(host, tree, u"Name");
  XProject& project = *made.project;
  XPtr<XChart> chart;
  made.subChart->GetChart(&chart);
  XPtr<XChScenario> scenario;
  if (!chart || chart->GetScenario(&scenario) < 0 || !scenario) return 1;
  // Every person gets a name in random order.
  const LONG name = MakePersonField(project, u"Staff name");
  std::mt19937 shuffle(unsigned(std::stoul(seed)));
  project.BeginUpdate(0, 0, false);
  XPtr<XIterator> persons;
  scenario->EnumPersons(&persons);
  for (XPtr<vlx::XObj> next; persons && persons->GetNext(&next);) {
    XPtr<XChFieldVal> value;
    if (!dynamic_cast<XChPerson*>(next.get())->GetFieldVal(name, &value) || !value) continue;
    std::string text = "Person " + std::to_string(shuffle() % 1000000);
    g_names.emplace_back(text.begin(), text.end());
    XCommand assign(u"", static_cast<vlx::XObj*>(value.get()));
    assign.value.SetString(g_names.back().c_str());
    project.ExecuteCommand(assign);
  }
  project.EndUpdate(0, false);
  XPtr<XChIndex> staff;
  project.CreateIndex(&staff);
  project.ExecuteCommand(XCommand(u"Staff", static_cast<vlx::XObj*>(staff.get())));
  XPtr<XChIndexItem> item;
  staff->AddItem(&item, name, nullptr);

  CFrameWnd window;
  window.Create(nullptr, u"directory_bench", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 800), nullptr, 0);
  window.ShowWindow(SW_SHOW);
  auto* panel = new CPersonsPalette(nullptr);
  if (!panel->createPersons(&app, &window)) return 1;
  panel->MoveWindow(CRect(0, 0, 580, 780));
  CAllPersons source(&project, scenario.get());
  g_source = &source;
  g_panel = panel;
  g_grid = dynamic_cast<CGXGridCore*>(panel->GetDlgItem(CPersonsPalette::IDC_GRID));
  panel->setChoice(4);
  panel->doZTSelChange(&source);
  // The directory is the project's only one; it is chosen as the user would.
  panel->setCurSelIndex(0);
  panel->doZTSelChange(&source);
  if (!g_grid) return 1;
  std::fprintf(stderr, "%s boxes, %u directory rows\n", boxes.c_str(), g_grid->GetRowCount());

  QStandardItemModel cells;
  g_cells = &cells;
  FillPlain();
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
  g_grid = nullptr;
  panel->DestroyWindow();
  chart.Release();
  return 0;
}
