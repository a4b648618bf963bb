// The Sub-charts panel's rebuild of its tree for a chart of N boxes split into S sub-charts, and
// the Tree panel's rebuild of its rows for the same chart under three columns, each beside a plain
// QTreeWidget filled with the same texts nested the same way. The grid kit paging through 10^4 rows
// of 5 columns beside a plain QTableView of the same texts, and 1,000 selection steps on the chart
// with the Profile panel shown beside the same steps with it hidden, and shown with a composite
// profile (three side-by-side sub-profiles and two tabs) or an HTML profile of every field in
// place of the standard grid. The pointer moved across
// 1,000 boxes of a chart view with its tooltip manager beside the same moves over a view without one.
// The Comments panel's grid over 10^3 comments, filled and paged, beside a plain QTableView of the
// same texts.
//
//   panels_bench [N [S [SEED]]] [benchmark flags]     10^4 boxes and 10^3 sub-charts by default
#include <benchmark/benchmark.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeWidget>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "TreeProject.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "VLZtxx/records/CProfileStyle.h"
#include "ZTViewCtrl/ChartAppImpl.h"
#include "ZTViewCtrl/CommentPanel.h"
#include "ZTViewCtrl/HtmlProfileText.h"
#include "ZTViewCtrl/ProfileControl.h"
#include "ZTViewCtrl/ProfilePanel.h"
#include "ZTViewCtrl/TooltipManager.h"
#include "platform/UserFolders.h"
#include "platform/ui/grid/GridWnd.h"
#include "vlx/XCommand.h"
#include "ZTViewCtrl/ChartsViewCtrl.h"
#include "ZTViewCtrl/TreeFrame.h"
#include "ZTViewCtrl/ZTExtView.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XProperty.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XChReports.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XProject.h"

namespace {

class CBenchApp : public CWinApp, public CChartAppImpl {
public:
  CBenchApp() : CWinApp(u"panels_bench") {}
  IPrintDataHolder* getPrintDataHolder() override { return nullptr; }
  int GetAppKind() override { return 0; }
  CZTView* getActiveView() override { return active; }
  CZTView* active = nullptr;
};

struct Split {
  std::vector<XChPosition*> boxes;
};

void CollectBox(XChPosition* box, void* context) { static_cast<Split*>(context)->boxes.push_back(box); }

// Boxes spread evenly through the walk head sub-charts of their own until there are S.
int SplitSubCharts(XProject& project, int wanted) {
  Split split;
  project.ForEachPosition(&CollectBox, &split);
  int made = 1;
  const size_t stride = std::max<size_t>(1, split.boxes.size() / size_t(wanted));
  for (size_t i = stride; i < split.boxes.size() && made < wanted; i += stride) {
    XPtr<XChSubChart> subChart;
    if (split.boxes[i]->CanCreateSubChart(false) && split.boxes[i]->CreateSubChart(&subChart, false) && subChart) ++made;
  }
  return made;
}

struct CNode {
  QString name;
  std::vector<CNode> children;
};

CNode NodeOf(XChSubChart* subChart) {
  CNode node;
  if (auto* named = dynamic_cast<XObject*>(subChart)) node.name = QString::fromStdU16String(named->GetName().str());
  XPtr<XIterator> children;
  if (subChart->EnumChildSubCharts(&children) && children)
    for (XPtr<vlx::XObj> item; children->GetNext(&item);)
      if (auto* child = dynamic_cast<XChSubChart*>(item.get())) node.children.push_back(NodeOf(child));
  return node;
}

void Fill(QTreeWidgetItem* parent, const CNode& node) {
  auto* item = new QTreeWidgetItem(parent, QStringList{node.name});
  item->setCheckState(0, Qt::Unchecked);
  for (const CNode& child : node.children) Fill(item, child);
  item->setExpanded(true);
}

CChartsViewCtrl* g_palette = nullptr;
CNode g_names;
QWidget* g_host = nullptr;

void BM_SubchartsPanelRebuild(benchmark::State& state) {
  for (auto _ : state) {
    g_palette->UpdateTree();
    benchmark::DoNotOptimize(g_palette->GetTree().GetCount());
  }
  state.counters["items"] = double(g_palette->GetTree().GetCount());
}

void BM_PlainTreeWidgetFill(benchmark::State& state) {
  QTreeWidget tree(g_host);
  tree.setHeaderHidden(true);
  tree.show();
  for (auto _ : state) {
    tree.setUpdatesEnabled(false);
    tree.clear();
    Fill(tree.invisibleRootItem(), g_names);
    tree.setUpdatesEnabled(true);
  }
}

CTreeFrame* g_treePanel = nullptr;
struct CRow {
  QStringList texts;
  std::vector<CRow> children;
};
CRow g_rows;

CRow RowsOf(CTreeView& tree, HTREEITEM first) {
  CRow row;
  for (HTREEITEM item = first; item; item = tree.GetNextSiblingItem(item)) {
    CRow child;
    for (int column = 0; column < tree.GetColumnCount(); ++column)
      child.texts << QString::fromStdU16String(tree.GetItemText(item, column).str());
    child.children = RowsOf(tree, tree.GetChildItem(item)).children;
    row.children.push_back(std::move(child));
  }
  return row;
}

void FillRows(QTreeWidgetItem* parent, const CRow& row) {
  for (const CRow& child : row.children) {
    auto* item = new QTreeWidgetItem(parent, child.texts);
    FillRows(item, child);
    item->setExpanded(true);
  }
}

struct CTreeValues {
  XProject* project;
  LONG title, unit;
};

void SetTreeValues(XChPosition* box, void* context) {
  const auto* values = static_cast<const CTreeValues*>(context);
  SetValue(*values->project, box, values->title, u"Engineer");
  SetValue(*values->project, box, values->unit, u"Platform");
}

// The box's name and two further text fields with values in the project's tree directory.
int AddTreeColumns(XProject& project) {
  CTreeValues values{&project, MakeField(project, u"Title"), MakeField(project, u"Unit")};
  project.BeginUpdate(0, 0, false);
  project.ForEachPosition(&SetTreeValues, &values);
  project.EndUpdate(0, false);
  XPtr<XChIndex> directory;
  if (!project.GetSecondBuiltInIndex(&directory, true) || !directory) return 0;
  XPtr<XIterator> fieldDefs;
  project.EnumFieldDefs(&fieldDefs);
  int added = 0;
  for (XPtr<vlx::XObj> item; added < 3 && fieldDefs && fieldDefs->GetNext(&item);) {
    auto* fieldDef = dynamic_cast<XChFieldDef*>(item.get());
    XPtr<XChIndexItem> made;
    if (fieldDef && fieldDef->GetType() != eftPicture && directory->AddItem(&made, fieldDef->GetId(), nullptr) && made) ++added;
  }
  return added;
}

void BM_TreePanelRebuild(benchmark::State& state) {
  CTreeView& tree = *g_treePanel->getTreeView();
  for (auto _ : state) {
    tree.doUpdateTree();
    benchmark::DoNotOptimize(tree.GetRootItem());
  }
  state.counters["columns"] = double(tree.GetColumnCount());
}

void BM_PlainTreeWidgetColumnsFill(benchmark::State& state) {
  QTreeWidget tree(g_host);
  tree.setColumnCount(g_rows.children.empty() ? 1 : int(g_rows.children.front().texts.size()));
  tree.show();
  for (auto _ : state) {
    tree.setUpdatesEnabled(false);
    tree.clear();
    FillRows(tree.invisibleRootItem(), g_rows);
    tree.setUpdatesEnabled(true);
  }
}

// Paging: each step shows the next page of rows, painted at once, wrapping at the end.
constexpr int kGridRows = 10000, kGridColumns = 5;

QString CellText(int row, int column) { return QString("Row %1, column %2").arg(row).arg(column); }

class CBenchGrid : public CGXGridWnd {
public:
  BOOL GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType how, int type) override {
    CGXGridWnd::GetStyleRowCol(row, col, style, how, type);
    if (row > 0 && col > 0) style.SetValue(CString(CellText(int(row), int(col)).toStdU16String().c_str()));
    return TRUE;
  }
};

void PageThrough(benchmark::State& state, QAbstractScrollArea* area) {
  QScrollBar* bar = area->verticalScrollBar();
  for (auto _ : state) {
    const int next = bar->value() + bar->pageStep();
    bar->setValue(next > bar->maximum() ? 0 : next);
    area->viewport()->repaint();
  }
  state.counters["rows"] = kGridRows;
}

CBenchGrid* g_grid = nullptr;
QTableView* g_table = nullptr;

// The scrolling area that shows a grid window's cells.
QAbstractScrollArea* GridArea(CWnd& grid) {
  auto* area = qobject_cast<QAbstractScrollArea*>(grid.GetSafeHwnd());
  return area ? area : grid.GetSafeHwnd()->findChild<QAbstractScrollArea*>();
}

void BM_GridKitPaging(benchmark::State& state) {
  QAbstractScrollArea* area = GridArea(*g_grid);
  if (!area) {
    state.SkipWithError("the grid shows no scrolling area");
    return;
  }
  PageThrough(state, area);
}

void BM_PlainTableViewPaging(benchmark::State& state) { PageThrough(state, g_table); }

// Selection steps: the view's active box moves to the next of 1,000 boxes and the hub tells the
// panels, which paint before the next step.
CZTExtView* g_view = nullptr;
CBenchApp* g_app = nullptr;
CProfilePanel* g_profilePanel = nullptr;
std::vector<CZTBox*> g_steps;

void StepSelection(benchmark::State& state, bool shown) {
  g_profilePanel->ShowWindow(shown ? SW_SHOW : SW_HIDE);
  for (auto _ : state) {
    for (CZTBox* box : g_steps) {
      g_view->SetActiveElement(box, true, false, false);
      g_app->NotifySelectionChanged(g_view, g_view);
      QApplication::processEvents();
    }
  }
  state.counters["steps"] = double(g_steps.size());
}

void BM_SelectionStepsProfileShown(benchmark::State& state) { StepSelection(state, true); }
void BM_SelectionStepsProfileHidden(benchmark::State& state) { StepSelection(state, false); }

// The chart's standard profile, and the composite and HTML profiles shown in its place.
XPtr<XChProfile> g_standardProfile, g_compositeProfile, g_htmlProfile;

// The panel takes the project first: taking it later would show the chart's own profile again.
void StepSelectionWith(benchmark::State& state, XChProfile* profile) {
  g_profilePanel->SetProject(g_view->GetXProject());
  g_profilePanel->SetProfile(profile);
  StepSelection(state, true);
  state.counters["control"] = double(g_profilePanel->GetProfileControl()->GetControlKind());
  g_profilePanel->SetProfile(g_standardProfile.get());
}

void BM_SelectionStepsCompositeProfile(benchmark::State& state) { StepSelectionWith(state, g_compositeProfile.get()); }
void BM_SelectionStepsHtmlProfile(benchmark::State& state) { StepSelectionWith(state, g_htmlProfile.get()); }

// Pointer moves: the pointer comes to the middle of each box in turn; the view sees the move (its
// manager first, when it has one) and asks for the tip of the place, as a resting pointer does.
CZTExtView* g_tipView = nullptr;
CZTExtView* g_plainView = nullptr;

void MoveAcrossBoxes(benchmark::State& state, CZTExtView* view) {
  std::vector<CPoint> places;
  CZTBoxList boxes(false);
  if (CZTChart* chart = view->GetZTChart()) chart->GetBoxList(&boxes, 0);
  for (int i = 0; i < boxes.GetCount() && places.size() < 1000; ++i) {
    CDRect rect = boxes.GetAt(i)->GetRect(false);
    view->ABStoDP(rect);
    places.emplace_back(int((rect.left + rect.right) / 2), int((rect.top + rect.bottom) / 2));
  }
  for (auto _ : state) {
    for (const CPoint& at : places) {
      view->SendMessage(WM_MOUSEMOVE, 0, MAKEPOINTLPARAM(at.x, at.y));
      CString text;
      benchmark::DoNotOptimize(view->GetToolTip(at, text));
    }
  }
  state.counters["moves"] = double(places.size());
  state.counters["manager"] = view->GetTooltipManager() ? 1 : 0;
}

void BM_PointerMovesWithTooltips(benchmark::State& state) { MoveAcrossBoxes(state, g_tipView); }
void BM_PointerMovesWithoutManager(benchmark::State& state) { MoveAcrossBoxes(state, g_plainView); }

// The Comments panel: its list filled anew for the chart, and paged; the same texts in a table.
constexpr int kComments = 1000;
CCommentPanel* g_commentPanel = nullptr;
QTableView* g_commentTable = nullptr;

QString CommentText(int index) { return QString("Comment %1 on the box, with a few words more to wrap").arg(index); }

void AddBenchComment(XProject& project, XChart* chart, XChPosition* position, const QString& text) {
  XPtr<XChDrawing> comment;
  chart->CreateDrawing(&comment, nullptr, 0);
  XPtr<XProperty> property;
  if (!comment || !XCreateProp(&property, XP_DRAWING) || !property) return;
  auto& style = dynamic_cast<CDrawingStyle&>(*property);
  style.drawingType = 7;
  style.binding = BIND_BOX;
  style.anchor = position;
  style.rect = CDoubleRect{0.5, 0.5, 2.5, 2.0};
  property->SetMembers(CDrawingStyle::M_DRAWING_TYPE | CDrawingStyle::M_BINDING | CDrawingStyle::M_TOP | CDrawingStyle::M_LEFT |
                       CDrawingStyle::M_RIGHT | CDrawingStyle::M_BOTTOM);
  project.ExecuteCommand(XCommand(static_cast<vlx::XObj*>(property.get()), static_cast<vlx::XObj*>(comment.get())));
  project.ExecuteCommand(XCommand(text.toStdU16String().c_str(), static_cast<vlx::XObj*>(comment.get())));
}

void BM_CommentsGridFill(benchmark::State& state) {
  for (auto _ : state) {
    g_commentPanel->OnDocumentClosed(g_view->GetXProject());
    g_commentPanel->OnSelectionChanged(g_view, g_view);
    g_commentPanel->GetGridView()->UpdateWindow();
  }
  state.counters["rows"] = double(g_commentPanel->GetGridView()->GetRowCount());
}

void BM_CommentsGridPaging(benchmark::State& state) {
  QAbstractScrollArea* area = GridArea(*g_commentPanel->GetGridView());
  if (!area) {
    state.SkipWithError("the grid shows no scrolling area");
    return;
  }
  PageThrough(state, area);
  state.counters["rows"] = double(g_commentPanel->GetGridView()->GetRowCount());
}

void BM_PlainTableViewCommentsPaging(benchmark::State& state) {
  PageThrough(state, g_commentTable);
  state.counters["rows"] = kComments;
}

struct CBoxes {
  std::vector<XChPosition*> all;
};
void CollectPosition(XChPosition* box, void* context) { static_cast<CBoxes*>(context)->all.push_back(box); }

// A profile of the boxes' name and two further fields.
XPtr<XChProfile> MakeCardProfile(XProject& project, const WCHAR* label) {
  XPtr<XChProfile> profile;
  project.CreateProfile(&profile);
  project.ExecuteCommand(XCommand(label, static_cast<vlx::XObj*>(profile.get())));
  XPtr<XIterator> fieldDefs;
  project.EnumFieldDefs(&fieldDefs);
  int added = 0;
  for (XPtr<vlx::XObj> item; added < 3 && fieldDefs && fieldDefs->GetNext(&item);)
    if (auto* fieldDef = dynamic_cast<XChFieldDef*>(item.get()); fieldDef && fieldDef->GetType() != eftPicture)
      added += profile->CreateProfileItem(nullptr, fieldDef->GetId(), nullptr) ? 1 : 0;
  return profile;
}

void SetProfileStyle(XProject& project, XChProfile* profile, CProfileStyle& style) {
  XPtr<XProperty> property;
  XCreateProp(&property, XP_PROFILE);
  *dynamic_cast<CProfileStyle*>(property.get()) = style;
  property->SetMembers(style.members);
  project.ExecuteCommand(XCommand(property.get(), profile));
}

// Three side-by-side sub-profiles with captions, and two of them again as tabs.
XPtr<XChProfile> MakeCompositeProfile(XProject& project) {
  XPtr<XChProfile> composite;
  project.CreateProfile(&composite);
  project.ExecuteCommand(XCommand(u"Composite", static_cast<vlx::XObj*>(composite.get())));
  XPtr<XChProfile> parts[] = {MakeCardProfile(project, u"Left"), MakeCardProfile(project, u"Middle"),
                              MakeCardProfile(project, u"Right")};
  for (const auto& part : parts) composite->AddCompositePart(false, part.get());
  composite->AddCompositePart(true, parts[0].get());
  composite->AddCompositePart(true, parts[1].get());
  CProfileStyle style(CProfileStyle::M_COMPOSITE_OPTION);
  style.flags = 0x20;
  SetProfileStyle(project, composite.get(), style);
  return composite;
}

// The starting page of every field, in a file of the private temporary folder.
XPtr<XChProfile> MakeHtmlProfile(XProject& project, std::string& file) {
  CString text;
  g_fnGenerateHtmlProfileText(&project, text);
  file = NewPrivateTempFile("bench-profile-", ".html");
  const std::string bytes = ToUtf8(std::u16string_view(text.GetString(), size_t(text.GetLength())));
  if (std::FILE* out = file.empty() ? nullptr : std::fopen(file.c_str(), "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
  }
  XPtr<XChProfile> html;
  project.CreateProfile(&html);
  project.ExecuteCommand(XCommand(u"Page", static_cast<vlx::XObj*>(html.get())));
  CProfileStyle style(CProfileStyle::M_PROFILE_TYPE | CProfileStyle::M_HTML_PROFILE);
  style.profileType = CProfileStyle::PROFILE_HTML;
  style.htmlProfile.SetString(FromUtf8(file).GetString());
  SetProfileStyle(project, html.get(), style);
  return html;
}

}  // namespace

BENCHMARK(BM_GridKitPaging)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainTableViewPaging)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SelectionStepsProfileShown)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectionStepsProfileHidden)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectionStepsCompositeProfile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectionStepsHtmlProfile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PointerMovesWithTooltips)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PointerMovesWithoutManager)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommentsGridFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommentsGridPaging)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainTableViewCommentsPaging)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TreePanelRebuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainTreeWidgetColumnsFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SubchartsPanelRebuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainTreeWidgetFill)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qt(argc, argv);
  std::vector<char*> rest{argv[0]};
  std::vector<std::string> numbers;
  for (int i = 1; i < argc; ++i) {
    if (argv[i][0] == '-') rest.push_back(argv[i]);
    else numbers.emplace_back(argv[i]);
  }
  const std::string boxes = numbers.size() > 0 ? numbers[0] : "10000", seed = numbers.size() > 2 ? numbers[2] : "7";
  const int subCharts = numbers.size() > 1 ? std::atoi(numbers[1].c_str()) : 1000;
  std::string random = "--random";
  char* treeArgs[] = {argv[0], random.data(), const_cast<char*>(boxes.c_str()), const_cast<char*>(seed.c_str())};
  CContourTree tree;
  if (!LoadTree(4, treeArgs, tree)) {
    std::fprintf(stderr, "usage: panels_bench [N [S [SEED]]]\n");
    return 2;
  }
  CBenchApp app;
  CNullHost host;
  TreeProject made = MakeTreeProject(host, tree, u"Name");
  const int split = SplitSubCharts(*made.project, subCharts);
  std::fprintf(stderr, "%s boxes, %d sub-charts\n", boxes.c_str(), split);

  CWnd window;
  window.Create(nullptr, u"panels_bench", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 800), nullptr, 0);
  window.ShowWindow(SW_SHOW);
  g_host = window.GetSafeHwnd();
  g_palette = new CChartsViewCtrl(nullptr, true, true);
  if (!g_palette->Create(&app, CRect(0, 0, 380, 780), &window)) return 1;
  // A view without a window holds no selection of its own: the steps' active box is kept in this.
  CZTSelection selection;
  CZTExtView view;
  view.SetSelection(&selection);
  view.Init(made.subChart.get(), nullptr, nullptr);
  g_palette->OnSelectionChanged(&view, &view);
  g_names = NodeOf(made.subChart.get());
  std::fprintf(stderr, "%d tree columns added\n", AddTreeColumns(*made.project));
  g_treePanel = new CTreeFrame(nullptr);
  if (!g_treePanel->createOrgTree(&app, &window)) return 1;
  g_treePanel->MoveWindow(CRect(0, 0, 380, 780));
  g_treePanel->OnSelectionChanged(&view, &view);
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  g_rows = RowsOf(*g_treePanel->getTreeView(), g_treePanel->getTreeView()->GetRootItem());

  g_grid = new CBenchGrid;
  g_grid->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 380, 780), &window, 2);
  g_grid->Initialize();
  g_grid->SetColCount(kGridColumns);
  g_grid->SetRowCount(kGridRows);
  QStandardItemModel texts(kGridRows, kGridColumns);
  for (int row = 0; row < kGridRows; ++row)
    for (int column = 0; column < kGridColumns; ++column) texts.setItem(row, column, new QStandardItem(CellText(row + 1, column + 1)));
  g_table = new QTableView(g_host);
  g_table->setModel(&texts);
  g_table->setGeometry(0, 0, 380, 780);
  g_table->show();

  g_app = &app;
  g_view = &view;
  app.active = &view;
  g_standardProfile = MakeCardProfile(*made.project, u"Card");
  made.project->ExecuteCommand(XCommand(kLinkCode, g_standardProfile.get(), view.GetXChart()));
  g_compositeProfile = MakeCompositeProfile(*made.project);
  std::string htmlFile;
  g_htmlProfile = MakeHtmlProfile(*made.project, htmlFile);
  // The Profile panel in a window of its own: beside the others, not over or under them, so that
  // its steps paint no other panel again.
  CWnd profileWindow;
  profileWindow.Create(nullptr, u"panels_bench profile", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 800), nullptr, 0);
  profileWindow.ShowWindow(SW_SHOW);
  g_profilePanel = new CProfilePanel(nullptr);
  if (!g_profilePanel->doCreate(&app, &profileWindow, CProfilePanel::kPaletteId)) return 1;
  g_profilePanel->MoveWindow(CRect(0, 0, 380, 780));
  CBoxes positions;
  made.project->ForEachPosition(&CollectPosition, &positions);
  for (XChPosition* position : positions.all) {
    if (g_steps.size() == 1000) break;
    CZTChart* chart = view.GetZTChart();
    if (auto* box = chart ? dynamic_cast<CZTBox*>(chart->FindBox(position, 0)) : nullptr) g_steps.push_back(box);
  }
  std::fprintf(stderr, "%zu selection steps\n", g_steps.size());
  QStandardItemModel commentTexts(0, 4);
  for (size_t i = 0; i < positions.all.size() && int(i) < kComments; ++i) {
    AddBenchComment(*made.project, view.GetXChart(), positions.all[i], CommentText(int(i)));
    commentTexts.appendRow({new QStandardItem("Sub-chart"), new QStandardItem("Person"), new QStandardItem(""),
                            new QStandardItem(CommentText(int(i)))});
  }
  g_commentPanel = new CCommentPanel(nullptr);
  if (!g_commentPanel->doCreate(&app, &window)) return 1;
  g_commentPanel->MoveWindow(CRect(0, 0, 380, 780));
  g_commentTable = new QTableView(g_host);
  g_commentTable->setModel(&commentTexts);
  g_commentTable->setWordWrap(true);
  g_commentTable->setGeometry(0, 0, 380, 780);
  g_commentTable->resizeRowsToContents();
  g_commentTable->show();
  // The pointer's views in a window of their own: over the panels they would be painted again at
  // every change of a panel beneath them.
  CWnd viewWindow;
  viewWindow.Create(nullptr, u"panels_bench views", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 800), nullptr, 0);
  viewWindow.ShowWindow(SW_SHOW);
  CZTExtView tipView;
  tipView.CreateView(&viewWindow, CRect(0, 0, 380, 780));
  tipView.Init(made.subChart.get(), nullptr, nullptr);
  // The same view made while no manager can be made.
  CTooltipManager::SetMaker(nullptr);
  CZTExtView plainView;
  plainView.CreateView(&viewWindow, CRect(0, 0, 380, 780));
  plainView.Init(made.subChart.get(), nullptr, nullptr);
  g_tipView = &tipView;
  g_plainView = &plainView;

  int count = int(rest.size());
  benchmark::Initialize(&count, rest.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  tipView.DestroyWindow();
  plainView.DestroyWindow();
  g_profilePanel->DestroyWindow();
  g_standardProfile = nullptr;
  g_compositeProfile = nullptr;
  g_htmlProfile = nullptr;
  if (!htmlFile.empty()) std::remove(htmlFile.c_str());
  g_commentPanel->DestroyWindow();
  delete g_commentTable;
  g_grid->DestroyWindow();
  delete g_grid;
  delete g_table;
  g_palette->DestroyWindow();
  g_treePanel->DestroyWindow();
  viewWindow.DestroyWindow();
  profileWindow.DestroyWindow();
  window.DestroyWindow();
  return 0;
}
