// The Search panel's All Records search over a project of N persons, each with a name, then a sort
// by Name (a click on its title) and paging the result grid to its end, beside the list builder
// alone and a plain QTableView of the same texts, filled, sorted with std::sort and paged.
//
//   search_bench [N [SEED]] [benchmark flags]     10^4 boxes by default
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
#include "VLZtxx/PositionsList.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "ZTChart/elements/chart/IPrintDataHolder.h"
#include "ZTViewCtrl/ChartAppImpl.h"
#include "ZTViewCtrl/SearchFrameWnd.h"
#include "ZTViewCtrl/SearchPanel.h"
#include "ZTViewCtrl/ZTExtView.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/grid/GridCore.h"
#include "vlx/XChReports.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProperty.h"

namespace {

class CSearchBenchApp : public CWinApp, public CChartAppImpl, public CPrintDataHolder {
public:
  CSearchBenchApp() : CWinApp(u"search_bench") { CPrintDataHolder::initInstance(this); }
  ~CSearchBenchApp() override { CPrintDataHolder::exitInstance(); }
  IPrintDataHolder* getPrintDataHolder() override { return this; }
  CZTView* getActiveView() override { return active; }
  int GetAppKind() override { return 0; }
  CZTView* active = nullptr;
};

LONG MakeSearchedField(XProject& project, const WCHAR* name) {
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

CSearchPanel* g_search = nullptr;
XChart* g_chart = nullptr;
LONG g_nameField = -1;
QTableView* g_plainTable = nullptr;
QStandardItemModel* g_plainCells = nullptr;
std::vector<std::u16string> g_searchNames;

void BM_SearchAllRecords(benchmark::State& state) {
  for (auto _ : state) g_search->DoSearchResults(false);
  state.counters["rows"] = double(g_search->rowCount());
}

void BM_PositionsListAlone(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<XPtr<XChPosition>> positions;
    std::vector<XPtr<vlx::XObj>> objects;
    vlxutils::PosListOptions options(&positions, g_chart, nullptr, nullptr);
    options.objects = &objects;
    options.choice = vlxutils::PosListOptions::AllRecords;
    vlxutils::CreatePositionsList(options);
    benchmark::DoNotOptimize(objects.data());
  }
}

void FillPlainSearch() {
  g_plainCells->clear();
  g_plainCells->setRowCount(int(g_searchNames.size()));
  g_plainCells->setColumnCount(1);
  for (size_t i = 0; i < g_searchNames.size(); ++i)
    g_plainCells->setItem(int(i), 0, new QStandardItem(QString::fromStdU16String(g_searchNames[i])));
}

void BM_PlainTableFill(benchmark::State& state) {
  for (auto _ : state) FillPlainSearch();
}

// Each click sorts by Name again, the other way.
void BM_SearchSortByName(benchmark::State& state) {
  for (auto _ : state) g_search->doSortByColumn(g_nameField);
}

void BM_PlainSortByName(benchmark::State& state) {
  bool up = true;
  for (auto _ : state) {
    std::vector<std::u16string> sorted = g_searchNames;
    std::sort(sorted.begin(), sorted.end(), [up](const std::u16string& a, const std::u16string& b) { return up ? a < b : b < a; });
    benchmark::DoNotOptimize(sorted.data());
    up = !up;
  }
}

// Each step shows the next page of rows, painted at once, to the end and round again.
void PageSearchThrough(benchmark::State& state, QAbstractScrollArea* area) {
  QScrollBar* bar = area->verticalScrollBar();
  for (auto _ : state) {
    const int next = bar->value() + bar->pageStep();
    bar->setValue(next > bar->maximum() ? 0 : next);
    area->viewport()->repaint();
  }
}

void BM_SearchPaging(benchmark::State& state) {
  CGXGridCore* grid = g_search->getGridCore();
  CWnd* window = grid ? grid->GridWnd() : nullptr;
  auto* area = window ? qobject_cast<QAbstractScrollArea*>(window->GetSafeHwnd()) : nullptr;
  if (window && !area) area = window->GetSafeHwnd()->findChild<QAbstractScrollArea*>();
  if (!area) {
    state.SkipWithError("the grid shows no scrolling area");
    return;
  }
  PageSearchThrough(state, area);
}

void BM_PlainTableViewPaging(benchmark::State& state) { PageSearchThrough(state, g_plainTable); }

}  // namespace

BENCHMARK(BM_SearchAllRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PositionsListAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainTableFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchSortByName)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSortByName)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchPaging)->Unit(benchmark::kMicrosecond);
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
    std::fprintf(stderr, "usage: search_bench [N [SEED]]\n");
    return 2;
  }
  CSearchBenchApp app;
  CNullHost host;
  TreeProject made = MakeTreeProject(host, tree, u"Name");
  XProject& project = *made.project;
  XPtr<XChart> chart;
  made.subChart->GetChart(&chart);
  XPtr<XChScenario> scenario;
  if (!chart || chart->GetScenario(&scenario) < 0 || !scenario) return 1;
  g_chart = chart.get();
  // Every person gets a name in random order.
  g_nameField = MakeSearchedField(project, u"Staff name");
  std::mt19937 shuffle(unsigned(std::stoul(seed)));
  project.BeginUpdate(0, 0, false);
  XPtr<XIterator> persons;
  scenario->EnumPersons(&persons);
  for (XPtr<vlx::XObj> next; persons && persons->GetNext(&next);) {
    XPtr<XChFieldVal> value;
    if (!dynamic_cast<XChPerson*>(next.get())->GetFieldVal(g_nameField, &value) || !value) continue;
    std::string text = "Person " + std::to_string(shuffle() % 1000000);
    g_searchNames.emplace_back(text.begin(), text.end());
    XCommand assign(u"", static_cast<vlx::XObj*>(value.get()));
    assign.value.SetString(g_searchNames.back().c_str());
    project.ExecuteCommand(assign);
  }
  project.EndUpdate(0, false);
  XPtr<XChIndex> columns;
  project.GetFirstBuiltInIndex(&columns, true);
  XPtr<XChIndexItem> item;
  columns->AddItem(&item, g_nameField, nullptr);

  CFrameWnd window;
  window.Create(nullptr, u"search_bench", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 900), nullptr, 0);
  window.ShowWindow(SW_SHOW);
  CZTExtView view;
  view.CreateView(&window, CRect(0, 0, 600, 100));
  view.Init(made.subChart.get(), nullptr, nullptr);
  app.active = &view;
  CSearchFrameWnd* palette = DoShowSearchPalette(nullptr, &app, &window, true);
  if (!palette || !palette->panel()) return 1;
  palette->MoveWindow(CRect(0, 100, 580, 880));
  g_search = palette->panel();
  g_search->OnSelectionChanged(&view, &view);
  g_search->setScope(CSearchPanel::kAllRecords);
  g_search->DoSearchResults(false);
  std::fprintf(stderr, "%s boxes, %u search rows\n", boxes.c_str(), unsigned(g_search->rowCount()));

  QStandardItemModel cells;
  g_plainCells = &cells;
  FillPlainSearch();
  g_plainTable = new QTableView(window.GetSafeHwnd());
  g_plainTable->setModel(&cells);
  g_plainTable->setGeometry(0, 0, 580, 780);
  g_plainTable->show();
  for (int i = 0; i < 3; ++i) QApplication::processEvents();

  int count = int(rest.size());
  benchmark::Initialize(&count, rest.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  delete g_plainTable;
  palette->DestroyWindow();
  app.active = nullptr;
  view.DestroyWindow();
  chart.Release();
  return 0;
}
