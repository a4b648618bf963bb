// The Search panel over the sample: a search directory of Name and Title made through the
// project's commands, and four persons without a box: Mara manages Nils and Olga, Nils manages
// Piet. The host makes the default search columns when asked, as the main program does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMouseEvent>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "TempRegistry.h"
#include "VLZtxx/CTypeChange.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CIndexStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "XlBridge/ExportExcel.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/ChartDrawing.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/chart/IPrintDataHolder.h"
#include "ZTChart/elements/content/CComparer.h"
#include "ZTViewCtrl/ChartAppImpl.h"
#include "ZTViewCtrl/ExpressionCtrl.h"
#include "ZTViewCtrl/IDirectoryEdit.h"
#include "ZTViewCtrl/SearchFrameWnd.h"
#include "ZTViewCtrl/SearchPanel.h"
#include "ZTViewCtrl/ToolBarBase.h"
#include "ZTViewCtrl/ZTExtView.h"
#include "panels/search/SearchGrid.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/ui/grid/GridWordWrap.h"
#include "platform/SysColors.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Printer.h"
#include "platform/ui/PrinterRecords.h"
#include "platform/ui/WinApp.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XDataFactory.h"
#include "vlx/XIterator.h"
#include "vlx/XProperty.h"
#include "vlx/XUpdator.h"

namespace {

// A person's manager, as an import sets it.
constexpr LONG kManagerValue = -4;

class CSearchDocument : public CDocument, public ISearchDataHolder {
public:
  bool getSearchExpression(CDataSearchHolder* out) override {
    if (!record.stored) return false;
    *out = record;
    return true;
  }
  void storeSearchExpression(CDataSearchHolder* holder, bool openGrid, bool reRun) override {
    record = *holder;
    record.openGrid = openGrid;
    record.stored = 1;
    if (reRun) record.reRun = 1;
  }
  CDataSearchHolder record;
};

class CSearchApp : public CWinApp, public CChartAppImpl, public CPrintDataHolder, public ISearchPanelEdit {
public:
  CSearchApp() : CWinApp(u"SearchPanelTest") { CPrintDataHolder::initInstance(this); }
  ~CSearchApp() override { CPrintDataHolder::exitInstance(); }
  IPrintDataHolder* getPrintDataHolder() override { return this; }
  CZTView* getActiveView() override { return active; }
  int GetAppKind() override { return kind; }
  ISearchPanelEdit* getISearchPanelEdit() override { return this; }
  bool editIndexSettings(XProject*, XChIndex* index, bool makeDefault) override {
    asked.push_back(makeDefault);
    if (!answer) return false;
    for (XChFieldDef* field : columns) {
      XPtr<XChIndexItem> item;
      index->AddItem(&item, field->GetId(), nullptr);
    }
    return true;
  }

  CZTView* active = nullptr;
  int kind = 0;
  bool answer = true;
  std::vector<XChFieldDef*> columns;
  std::vector<bool> asked;
};

// One update of a project that changed the type of (or removed) the given field definitions.
class CSearchRetyped : public XUpdator, public vlx::CAutoObj {
public:
  CSearchRetyped(XProject* project, std::map<vlx::XObj*, vlx::CTypeChange*> changes) : m_project(project), m_changes(std::move(changes)) {}
  DWORD GetObjectFlags(vlx::XObj*) override { return 0; }
  bool EnumChanged(DWORD, LONG, XIterator**) override { return false; }
  XProject* GetProject() override { return m_project; }
  bool HasChanges() override { return true; }
  bool GetTypeChanges(std::map<vlx::XObj*, vlx::CTypeChange*>& changes) override {
    changes.insert(m_changes.begin(), m_changes.end());
    return !m_changes.empty();
  }
  LONG GetHint() override { return 0; }
  LONG GetResult() override { return 0; }
  LPARAM GetSource() override { return 0; }
  double* GetArea(double area[4]) override { return area; }
  void Clear() override {}

private:
  XProject* m_project;
  std::map<vlx::XObj*, vlx::CTypeChange*> m_changes;
};

std::u16string SearchText(const CString& text) { return std::u16string(text.GetString()); }

class SearchPanelTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(XOpenProjectFile(&project, &app, u"" ZT_TESTDATA "/sample/sample.ztx", eflAny, ettNone), 0);
    ASSERT_TRUE(project->GetFirstSubChart(&subChart) && subChart);
    ASSERT_TRUE(frame.Create(nullptr, u"Org chart", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 700), nullptr, 0));
    ASSERT_TRUE(view.CreateView(&frame, CRect(0, 0, 900, 300)));
    view.Init(subChart.get(), nullptr, nullptr);
    document.AddView(&view);
    app.active = &view;
    chart = XPtr<XChart>(view.GetXChart());
    name = FieldNamed(u"Name");
    title = FieldNamed(u"Title");
    ASSERT_TRUE(name && title);
    app.columns = {name.get(), title.get()};
    XPtr<XChScenario> scenario;
    chart->GetScenario(&scenario);
    // The sample's own persons without a box go; the fixture's four are the only orphans.
    XPtr<XIterator> persons;
    scenario->EnumPersons(&persons);
    std::vector<XPtr<XChPerson>> empty;
    for (XPtr<vlx::XObj> next; persons && persons->GetNext(&next);)
      if (auto* person = dynamic_cast<XChPerson*>(next.get()); person && person->IsUnassigned(nullptr)) empty.emplace_back(person);
    for (const XPtr<XChPerson>& person : empty) project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(person.get())));
    for (const WCHAR* text : {u"Mara Orphan", u"Nils Orphan", u"Olga Orphan", u"Piet Orphan"}) {
      XPtr<XChPerson> person;
      ASSERT_GE(scenario->CreatePerson(&person), 0);
      Assign(person.get(), name.get(), text);
      orphans.push_back(person);
    }
    SetManager(orphans[1].get(), orphans[0].get());
    SetManager(orphans[2].get(), orphans[0].get());
    SetManager(orphans[3].get(), orphans[1].get());
  }
  void TearDown() override {
    if (palette) palette->DestroyWindow();
    document.RemoveView(&view);
    app.active = nullptr;
    view.DestroyWindow();
    frame.DestroyWindow();
  }

  XPtr<XChFieldDef> FieldNamed(const std::u16string& wanted) {
    XPtr<XIterator> all;
    project->EnumFieldDefs(&all);
    for (XPtr<vlx::XObj> next; all && all->GetNext(&next);)
      if (SearchText(GetObjectName(next.get())) == wanted) return XPtr<XChFieldDef>(dynamic_cast<XChFieldDef*>(next.get()));
    return {};
  }
  void Assign(XChPerson* person, XChFieldDef* field, const WCHAR* text) {
    XPtr<XChFieldVal> held;
    ASSERT_TRUE(person->GetFieldVal(field->GetId(), &held) && held);
    project->ExecuteCommand(XCommand(text, static_cast<vlx::XObj*>(held.get())));
  }
  void SetManager(XChPerson* person, XChPerson* manager) {
    auto* factory = dynamic_cast<XDataFactory*>(project.get());
    ASSERT_TRUE(factory);
    project->BeginUpdate(0, 0, true);
    factory->SetValueSilently(dynamic_cast<XDataUnknown*>(person), kManagerValue, dynamic_cast<XDataUnknown*>(manager), 0);
    project->EndUpdate(0, false);
    XPtr<XChPerson> set;
    ASSERT_TRUE(person->GetReference(&set) && set.get() == manager);
  }
  void DefineColumns() {
    XPtr<XChIndex> index;
    ASSERT_TRUE(project->GetFirstBuiltInIndex(&index, true) && index);
    for (XChFieldDef* field : app.columns) {
      XPtr<XChIndexItem> item;
      index->AddItem(&item, field->GetId(), nullptr);
    }
  }
  void MakePanel() {
    palette = DoShowSearchPalette(nullptr, &app, &frame, true);
    ASSERT_TRUE(palette);
    palette->MoveWindow(CRect(0, 300, 700, 700));
    panel = palette->panel();
    ASSERT_TRUE(panel);
    panel->OnDocumentOpened(project.get());
    panel->OnSelectionChanged(&view, &view);
  }
  void Search(long scope) {
    panel->setScope(scope);
    panel->DoSearchResults(false);
  }
  // The names of the rows, top down.
  std::vector<std::u16string> Names() {
    std::vector<std::u16string> names;
    for (ROWCOL row = 1; row <= panel->rowCount(); ++row) names.push_back(SearchText(panel->getSearchGrid()->cellText(row, 2)));
    return names;
  }
  ROWCOL RowOf(XChPerson* person) {
    for (ROWCOL row = 1; row <= panel->rowCount(); ++row)
      if (panel->personOfRow(row) == person) return row;
    return 0;
  }

  CSearchApp app;
  XPtr<XProject> project;
  XPtr<XChSubChart> subChart;
  XPtr<XChart> chart;
  XPtr<XChFieldDef> name, title;
  std::vector<XPtr<XChPerson>> orphans;
  CFrameWnd frame;
  CZTExtView view;
  CSearchDocument document;
  CSearchFrameWnd* palette = nullptr;
  CSearchPanel* panel = nullptr;
};

TEST_F(SearchPanelTest, WithoutASearchDirectoryOnlyTheDefineLinkShows) {
  for (const auto& [kind, text] : std::vector<std::pair<int, std::u16string>>{{0, u"Click here to define Search results"},
                                                                               {2, u"No search defined"}}) {
    SCOPED_TRACE(kind);
    app.kind = kind;
    MakePanel();
    EXPECT_FALSE(panel->isPanelCreated());
    EXPECT_EQ(panel->getSearchGrid(), nullptr);
    EXPECT_EQ(panel->standardEditor(), nullptr);
    CSearchRichEdit* define = panel->link(CSearchPanel::IDC_DEFINE_LINK);
    EXPECT_TRUE(define->IsWindowVisible());
    EXPECT_EQ(SearchText(define->GetWindowText()), text);
    EXPECT_EQ(define->isPlain(), kind != 0);
    EXPECT_FALSE(panel->control(CSearchPanel::IDC_SEARCH)->IsWindowVisible());
    palette->DestroyWindow();
    palette = nullptr;
  }
}

TEST_F(SearchPanelTest, AProjectOpenedForTheOrphansReviewDefinesTheSearchAndListsTheOrphansWithoutManager) {
  XVariant on;
  on.SetTag4(1);
  project->SetParameterValue(CSearchPanel::kReviewOrphansKey, -1, on);
  MakePanel();
  XVariant left;
  EXPECT_FALSE(project->GetParameterValue(CSearchPanel::kReviewOrphansKey, -1, left));
  // The definition waits for the panel's own message.
  EXPECT_TRUE(app.asked.empty());
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  ASSERT_EQ(app.asked, std::vector<bool>{true});
  ASSERT_TRUE(panel->isPanelCreated());
  ASSERT_TRUE(panel->getSearchGrid());
  EXPECT_EQ(panel->scope(), CSearchPanel::kOrphansWithoutManager);
  EXPECT_EQ(Names(), std::vector<std::u16string>{u"Mara Orphan"});
}

TEST_F(SearchPanelTest, ScopesListTheirRowsAndHeadcountsCountEachOrphanBelowOnce) {
  DefineColumns();
  MakePanel();
  ASSERT_TRUE(panel->getSearchGrid());
  Search(CSearchPanel::kOrphansWithManager);
  auto names = Names();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::u16string>{u"Nils Orphan", u"Olga Orphan", u"Piet Orphan"}));

  Search(CSearchPanel::kAllOrphans);
  ASSERT_EQ(panel->rowCount(), 4u);
  const struct {
    int person, headCount, icon;
  } cases[] = {{0, 4, CSearchGrid::kOrphanWithoutManager}, {1, 2, CSearchGrid::kOrphanWithManager},
               {2, 1, CSearchGrid::kOrphanWithManager}, {3, 1, CSearchGrid::kOrphanWithManager}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.person);
    const ROWCOL row = RowOf(orphans[size_t(c.person)].get());
    ASSERT_NE(row, 0u);
    EXPECT_EQ(panel->getOrphanHeadCount(row, CSearchGrid::kIconCol), c.headCount);
    EXPECT_TRUE(panel->isOrphanIcon(row, CSearchGrid::kIconCol));
    EXPECT_EQ(panel->getSearchGrid()->rowIcon(row), c.icon);
    EXPECT_EQ(panel->getOrphanHeadCount(row, 2), -1);
  }

  // All records: boxes first, then placed persons, then orphans; no vacant box.
  Search(CSearchPanel::kAllRecords);
  ASSERT_GT(panel->rowCount(), 4u);
  int last = 2;
  for (ROWCOL row = 1; row <= panel->rowCount(); ++row) {
    vlx::XObj* object = nullptr;
    ASSERT_TRUE(panel->getXObj(row, &object));
    auto* person = dynamic_cast<XChPerson*>(object);
    const int rank = dynamic_cast<XChPosition*>(object) ? 2 : person && !person->IsUnassigned(nullptr) ? 1 : 0;
    EXPECT_LE(rank, last) << row;
    last = rank;
    EXPECT_NE(panel->personOfRow(row), nullptr) << row;
  }
}

TEST_F(SearchPanelTest, ATextSortKeepsEmptyValuesLastInBothDirections) {
  DefineColumns();
  MakePanel();
  Assign(orphans[2].get(), title.get(), u"Zebra keeper");
  Assign(orphans[3].get(), title.get(), u"Ant counter");
  Search(CSearchPanel::kAllOrphans);
  auto titles = [this] {
    std::vector<std::u16string> texts;
    for (ROWCOL row = 1; row <= panel->rowCount(); ++row) texts.push_back(SearchText(panel->getSearchGrid()->cellText(row, 3)));
    return texts;
  };
  panel->doSortByColumn(title->GetId());
  EXPECT_EQ(titles(), (std::vector<std::u16string>{u"Ant counter", u"Zebra keeper", u"", u""}));
  EXPECT_TRUE(panel->needMark(title->GetId()));
  panel->doSortByColumn(title->GetId());
  EXPECT_EQ(titles(), (std::vector<std::u16string>{u"Zebra keeper", u"Ant counter", u"", u""}));
  // Another column starts ascending.
  panel->doSortByColumn(name->GetId());
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Mara Orphan", u"Nils Orphan", u"Olga Orphan", u"Piet Orphan"}));
}

TEST_F(SearchPanelTest, ATextSortIgnoresCaseWithFullCaseFolding) {
  DefineColumns();
  MakePanel();
  // By code units the capitals would come first; folded, "ß" is "ss".
  for (const auto& [person, text] : {std::pair{0, u"beta"}, std::pair{1, u"ALPHA2"}, std::pair{2, u"STRASSE B"}, std::pair{3, u"stra\u00DFe a"}})
    Assign(orphans[size_t(person)].get(), title.get(), text);
  Search(CSearchPanel::kAllOrphans);
  const std::vector<std::u16string> ascending{u"ALPHA2", u"beta", u"stra\u00DFe a", u"STRASSE B"};
  for (const bool up : {true, false}) {
    panel->doSortByColumn(title->GetId());
    std::vector<std::u16string> texts;
    for (ROWCOL row = 1; row <= panel->rowCount(); ++row) texts.push_back(SearchText(panel->getSearchGrid()->cellText(row, 3)));
    EXPECT_EQ(texts, up ? ascending : std::vector<std::u16string>(ascending.rbegin(), ascending.rend()));
  }
}

TEST_F(SearchPanelTest, ANumberSortOrdersByTheValuesNotTheirTexts) {
  XPtr<XChFieldDef> number;
  ASSERT_GE(project->CreateFieldDef(&number, -1), 0);
  XPtr<XProperty> kind;
  ASSERT_TRUE(XCreateProp(&kind, XP_FIELD_DEF));
  auto& style = dynamic_cast<CFieldDefStyle&>(*kind);
  style.schema = efsNumber;
  style.owner = efoPerson;
  kind->SetMembers(CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER);
  project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(kind.get()), static_cast<vlx::XObj*>(number.get())));
  project->ExecuteCommand(XCommand(u"Desk", static_cast<vlx::XObj*>(number.get())));
  app.columns.push_back(number.get());
  DefineColumns();
  MakePanel();
  for (const auto& [person, desk] : {std::pair{0, 100.0}, std::pair{1, 9.0}, std::pair{3, 10.0}}) {
    XPtr<XChFieldVal> held;
    ASSERT_TRUE(orphans[size_t(person)]->GetFieldVal(number->GetId(), &held) && held);
    XCommand assign(u"", static_cast<vlx::XObj*>(held.get()));
    assign.value.SetDouble(desk);
    project->ExecuteCommand(assign);
  }
  Search(CSearchPanel::kAllOrphans);
  panel->doSortByColumn(number->GetId());
  std::vector<std::u16string> names = Names(), texts;
  for (ROWCOL row = 1; row <= panel->rowCount(); ++row) texts.push_back(SearchText(panel->getSearchGrid()->cellText(row, 4)));
  EXPECT_EQ(names, (std::vector<std::u16string>{u"Nils Orphan", u"Piet Orphan", u"Mara Orphan", u"Olga Orphan"}));
  EXPECT_EQ(texts.back(), u"");
}

// The rows keep what they read for the sort and the cells, until the next change of the project:
// then they read again, before the search that the change asks for has run.
TEST_F(SearchPanelTest, AValueChangedAfterTheSearchShowsAndSortsAtOnce) {
  DefineColumns();
  MakePanel();
  CSearchGrid* grid = panel->getSearchGrid();
  struct CCase {
    const char* what;
    long scope;
    bool placed;
  };
  for (const CCase& each : {CCase{"an orphan's own row", CSearchPanel::kAllOrphans, false},
                            CCase{"a box's row", CSearchPanel::kAllRecords, true}}) {
    SCOPED_TRACE(each.what);
    Search(each.scope);
    // Ascending: the next click would sort the other way.
    panel->doSortByColumn(name->GetId());
    if (panel->isAscendingSort(name->GetId())) panel->doSortByColumn(name->GetId());
    ROWCOL row = 0;
    for (ROWCOL at = 1; at <= panel->rowCount() && !row; ++at)
      if (grid->isPlacedInChart(at) == each.placed) row = at;
    ASSERT_NE(row, 0u);
    XPtr<XChPerson> person(panel->personOfRow(row));
    ASSERT_TRUE(person);
    ASSERT_NE(Names().front(), u"Aaron Aardvark");
    project->BeginUpdate(0, 0, true);
    XPtr<XChFieldVal> held;
    ASSERT_TRUE(person->GetFieldVal(name->GetId(), &held) && held);
    project->ExecuteCommand(XCommand(u"Aaron Aardvark", static_cast<vlx::XObj*>(held.get())));
    XUpdator* step = project->CommitUpdate();
    ASSERT_TRUE(step);
    app.NotifyItemsChanged(step);
    step->Clear();
    EXPECT_EQ(SearchText(grid->cellText(row, 2)), u"Aaron Aardvark");
    EXPECT_EQ(SearchText(grid->ComposeStyleRowCol(row, 2).GetValueRef()), u"Aaron Aardvark");
    // Sorted again the same way: the new name comes first.
    panel->doSortByColumn(name->GetId());
    panel->doSortByColumn(name->GetId());
    EXPECT_EQ(Names().front(), u"Aaron Aardvark");
    EXPECT_EQ(panel->personOfRow(1), person.get());
    Assign(person.get(), name.get(), u"Zora Restored");
  }
}

TEST_F(SearchPanelTest, LeavingADocumentStoresItsSearchAndReturningRunsItAgain) {
  DefineColumns();
  MakePanel();
  Search(CSearchPanel::kAllOrphans);
  panel->doSortByColumn(name->GetId());
  panel->doSortByColumn(name->GetId());
  const auto before = Names();
  ASSERT_EQ(before.size(), 4u);

  // Another document with its own project.
  XPtr<XProject> other;
  ASSERT_EQ(XOpenProjectFile(&other, &app, u"" ZT_TESTDATA "/sample/sample.ztx", eflAny, ettNone), 0);
  XPtr<XChSubChart> otherSub;
  ASSERT_TRUE(other->GetFirstSubChart(&otherSub));
  CZTExtView otherView;
  ASSERT_TRUE(otherView.CreateView(&frame, CRect(0, 0, 900, 300)));
  otherView.Init(otherSub.get(), nullptr, nullptr);
  CSearchDocument otherDocument;
  otherDocument.AddView(&otherView);
  app.active = &otherView;
  panel->OnSelectionChanged(&otherView, &otherView);
  EXPECT_TRUE(document.record.stored);
  EXPECT_EQ(document.record.scope, CSearchPanel::kAllOrphans);
  EXPECT_EQ(document.record.sortFieldId, name->GetId());
  EXPECT_TRUE(document.record.reRun);
  EXPECT_FALSE(panel->isPanelCreated());

  app.active = &view;
  panel->OnSelectionChanged(&view, &view);
  EXPECT_EQ(panel->scope(), CSearchPanel::kAllOrphans);
  EXPECT_TRUE(panel->needMark(name->GetId()));
  EXPECT_EQ(Names(), before);
  otherDocument.RemoveView(&otherView);
  otherView.DestroyWindow();
}

TEST_F(SearchPanelTest, AnotherChartOfTheProjectSearchesAgainAndADeletedFieldHidesItsColumn) {
  DefineColumns();
  MakePanel();
  Search(CSearchPanel::kAllRecords);
  const auto positions = [this] {
    std::set<vlx::XObj*> found;
    for (ROWCOL row = 1; row <= panel->rowCount(); ++row)
      if (vlx::XObj* object = nullptr; panel->getXObj(row, &object) && dynamic_cast<XChPosition*>(object)) found.insert(object);
    return found;
  };
  const std::set<vlx::XObj*> before = positions();
  ASSERT_FALSE(before.empty());
  XPtr<XChScenario> scenario;
  chart->GetScenario(&scenario);
  XPtr<XChart> copy;
  ASSERT_NE(scenario->CreateChart(&copy, chart.get(), chart.get(), nullptr, false), -1);
  XPtr<XIterator> subCharts;
  copy->EnumSubCharts(&subCharts);
  XPtr<vlx::XObj> first;
  ASSERT_TRUE(subCharts && subCharts->GetNext(&first));
  CZTExtView other;
  ASSERT_TRUE(other.CreateView(&frame, CRect(0, 0, 900, 300)));
  other.Init(dynamic_cast<XChSubChart*>(first.get()), nullptr, nullptr);
  document.AddView(&other);
  app.active = &other;
  panel->OnSelectionChanged(&other, &other);
  const std::set<vlx::XObj*> after = positions();
  EXPECT_FALSE(after.empty());
  for (vlx::XObj* position : after) EXPECT_EQ(before.count(position), 0u) << "the rows are the other chart's boxes";
  app.active = &view;
  panel->OnSelectionChanged(&view, &view);
  document.RemoveView(&other);
  other.DestroyWindow();

  CSearchGrid* grid = panel->getSearchGrid();
  const auto shownTitles = [grid] {
    std::vector<std::u16string> titles;
    for (ROWCOL col = CSearchGrid::kFirstCol; col <= grid->GetColCount(); ++col)
      if (!grid->IsColHidden(col)) titles.push_back(SearchText(grid->ComposeStyleRowCol(0, col).GetValueRef()));
    return titles;
  };
  EXPECT_EQ(shownTitles(), (std::vector<std::u16string>{u"Name", u"Title"}));
  // One step, announced as the program announces its steps.
  project->BeginUpdate(0, 0, true);
  project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(title.get())));
  XUpdator* step = project->CommitUpdate();
  ASSERT_TRUE(step);
  app.NotifyItemsChanged(step);
  step->Clear();
  EXPECT_EQ(shownTitles(), std::vector<std::u16string>{u"Name"});
}

TEST_F(SearchPanelTest, TheSearchButtonTakesTheEditorsCondition) {
  DefineColumns();
  MakePanel();
  Assign(orphans[2].get(), title.get(), u"Test Engineer");
  CExpressionCtrl* editor = panel->standardEditor();
  ASSERT_TRUE(editor);
  const auto choose = [](CComboBox box, const std::u16string& wanted) {
    for (int i = 0; i < box.GetCount(); ++i) {
      CString shown;
      box.GetLBText(i, shown);
      if (SearchText(shown) == wanted) return box.SetCurSel(i), true;
    }
    return false;
  };
  ASSERT_TRUE(choose(editor->FieldBox(0), u"Title"));
  editor->OnFieldChanged(0);
  ASSERT_TRUE(choose(editor->CompareBox(0), u"contains"));
  editor->OnCompareChanged(0);
  editor->ValueBox(0).SetWindowText(u"Engineer");
  panel->setScope(CSearchPanel::kAllOrphans);
  panel->SendMessage(WM_COMMAND, CSearchPanel::IDC_SEARCH, 0);
  EXPECT_EQ(Names(), std::vector<std::u16string>{u"Olga Orphan"});
  // A field the condition names is removed: its comparison can no longer hold.
  const auto written = [](CExpression* expression) {
    std::u16string text;
    if (expression) expression->Stringize(text, nullptr);
    return text;
  };
  ASSERT_NE(written(panel->searchExpression()).find(u"[Title]"), std::u16string::npos);
  XVariant last;
  last.SetString(u"Chief Engineer");
  vlx::CTypeChange removed(last);
  removed.SetRemoved(true);
  const std::map<vlx::XObj*, vlx::CTypeChange*> changes{{static_cast<vlx::XObj*>(title.get()), &removed}};
  CSearchRetyped update(project.get(), changes);
  panel->OnItemsChanged(&update);
  EXPECT_EQ(written(panel->searchExpression()), u"FALSE");
}

TEST_F(SearchPanelTest, ASearchThatFindsNothingSaysSo) {
  DefineColumns();
  MakePanel();
  for (XPtr<XChPerson>& person : orphans) project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(person.get())));
  ASSERT_TRUE(panel->standardEditor());
  panel->setScope(CSearchPanel::kAllOrphans);
  panel->OnBnClickedBtnSearch();
  EXPECT_EQ(panel->rowCount(), 0u);
  EXPECT_TRUE(panel->isNoResultsShown());
  // The grid keeps only its titles and the text shows below them.
  const QImage shown = panel->GetSafeHwnd()->grab().toImage();
  CRect grid;
  panel->getSearchGrid()->GetParent()->GetWindowRect(&grid);
  CPoint below(grid.left, grid.bottom);
  panel->ScreenToClient(&below);
  int top = shown.height(), bottom = -1;
  // Between the grid and the scope's band.
  for (int y = below.y; y < shown.height() - 60; ++y)
    for (int x = 0; x < shown.width(); ++x)
      if (qGray(shown.pixel(x, y)) < 80) top = std::min(top, y), bottom = std::max(bottom, y);
  EXPECT_LT(below.y, shown.height() / 2);
  ASSERT_GE(bottom, top) << "the text shows";
  EXPECT_LT(bottom - top, 24) << "on one line";

  // A right press there opens the grid's menu.
  bool menu = false;
  QTimer::singleShot(0, [&menu] {
    if (QWidget* popup = QApplication::activePopupWidget()) menu = true, popup->close();
  });
  const QPointF at(20, below.y + 20);
  QMouseEvent press(QEvent::MouseButtonPress, at, panel->GetSafeHwnd()->mapToGlobal(at), Qt::RightButton, Qt::RightButton, Qt::NoModifier);
  QApplication::sendEvent(panel->GetSafeHwnd(), &press);
  EXPECT_TRUE(menu);
}

TEST_F(SearchPanelTest, ARecordReadsBackItsSixteenBytesAndOnlyItsOwnPanelFindsThePerson) {
  DefineColumns();
  MakePanel();
  const CSearchPanel::TPersonCfInfo record(panel, CSearchPanel::TPersonCfInfo::ehcMove, orphans[1].get());
  const std::vector<BYTE> bytes = record.serialize();
  ASSERT_EQ(bytes.size(), 16u);
  CSearchPanel::TPersonCfInfo back;
  ASSERT_TRUE(back.serialize(bytes));
  EXPECT_EQ(back.getTimeStamp(), panel->getTimeStamp());
  EXPECT_EQ(back.getHowCreate(), CSearchPanel::TPersonCfInfo::ehcMove);
  EXPECT_EQ(back.getPersonUNID(), orphans[1]->GetKey64());
  EXPECT_EQ(bytes[4], 1);
  for (size_t size : {size_t(12), size_t(17)}) {
    std::vector<BYTE> other = bytes;
    other.resize(size);
    CSearchPanel::TPersonCfInfo refused;
    EXPECT_FALSE(refused.serialize(other)) << size;
  }
  XPtr<XChPerson> found;
  ASSERT_TRUE(back.findPerson(panel, &found));
  EXPECT_EQ(found.get(), orphans[1].get());

  CSearchPanel later(&app);
  CSearchPanel::TPersonCfInfo stale = back;
  stale.stamp = back.stamp + 1;
  XPtr<XChPerson> none;
  EXPECT_FALSE(stale.findPerson(panel, &none));
  EXPECT_FALSE(back.findPerson(&later, &none));
}

TEST_F(SearchPanelTest, ADraggedRowCarriesItsPersonsRecordAsACopyOrAMove) {
  DefineColumns();
  MakePanel();
  Search(CSearchPanel::kAllOrphans);
  CSearchGrid* grid = panel->getSearchGrid();
  const ROWCOL row = RowOf(orphans[3].get());
  for (const bool copies : {true, false}) {
    SCOPED_TRACE(copies);
    grid->SetCurrentCell(row, CSearchGrid::kIconCol);
    panel->setDragCopies(copies);
    COleDataSource source;
    ASSERT_TRUE(grid->OnDndCacheGlobalData(source, row, CSearchGrid::kIconCol));
    const std::vector<BYTE>* bytes = source.GetCachedData(CLIPFORMAT(CSearchPanel::s_fnGetSearchClipboardFmt()));
    ASSERT_TRUE(bytes);
    CSearchPanel::TPersonCfInfo record;
    ASSERT_TRUE(record.serialize(*bytes));
    EXPECT_EQ(record.getHowCreate(), copies ? CSearchPanel::TPersonCfInfo::ehcCopy : CSearchPanel::TPersonCfInfo::ehcMove);
    XPtr<XChPerson> found;
    ASSERT_TRUE(panel->findPerson(CPanelPersonRecord{record.stamp, record.howCreate, uint64_t(record.id)}, &found));
    EXPECT_EQ(found.get(), orphans[3].get());
  }
  // Without a current cell nothing is offered.
  grid->SetCurrentCell(0, 0);
  COleDataSource none;
  EXPECT_FALSE(grid->OnDndCacheGlobalData(none, row, CSearchGrid::kIconCol));
}

TEST_F(SearchPanelTest, CopyWithoutSelectionCopiesTheTableAndTheWorkbookCopyHeadsTheRowsWithTitles) {
  DefineColumns();
  MakePanel();
  Search(CSearchPanel::kAllOrphans);
  panel->doSortByColumn(name->GetId());
  CSearchGrid* grid = panel->getSearchGrid();
  panel->OnSearchResults();
  const std::u16string copied = QApplication::clipboard()->text().toStdU16String();
  for (const XPtr<XChPerson>& person : orphans) {
    XPtr<XChFieldVal> value;
    person->GetFieldVal(name->GetId(), &value);
    EXPECT_NE(copied.find(SearchText(GetFieldValText(value.get()))), std::u16string::npos);
  }
  EXPECT_TRUE(grid->GetSelectedRanges().empty());

  grid->SetSelection(CGXRange(2, 2, 3, 3));
  ASSERT_TRUE(panel->copyForXL());
  EXPECT_EQ(QApplication::clipboard()->text().toStdU16String(), u"Name\tTitle\r\nNils Orphan\t\r\nOlga Orphan\t\r\n");
  std::list<CAdvExportExcelInfo> columns;
  panel->PrepareAdvExportExcelInfo(columns);
  ASSERT_EQ(columns.size(), 4u);
  EXPECT_EQ(columns.front().row, 0);
  EXPECT_EQ(columns.back().row, -1);
  EXPECT_EQ(columns.back().column, 1);
}

TEST_F(SearchPanelTest, ThePrintedResultsShowTheirTitlesAndValues) {
  DefineColumns();
  Assign(orphans[2].get(), title.get(), u"Zebra keeper");
  MakePanel();
  Search(CSearchPanel::kAllOrphans);
  panel->doSortByColumn(name->GetId());
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("zt-search-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::filesystem::path pdf = folder / "search.pdf";
  CDevNames names;
  names.driver = u"CUPS";
  names.device = u"PDF";
  names.output = AfxFileOutput(FromUtf8(pdf.string()));
  CPrinterDC dc(names, CDevMode(u"PDF"));
  ASSERT_TRUE(dc.IsValid());
  ASSERT_TRUE(panel->getSearchGrid()->PrintTo(dc));
  std::string text;
  if (FILE* pipe = ::popen(("pdftotext -layout '" + pdf.string() + "' -").c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    ::pclose(pipe);
  }
  std::filesystem::remove_all(folder);
  // Each row on its own line, its title beside its name, in the sorted order.
  for (const char* shown : {"Name", "Title", "Mara Orphan", "Olga Orphan", "Zebra keeper"}) EXPECT_NE(text.find(shown), std::string::npos) << shown << text;
  const size_t olga = text.find("Olga Orphan");
  EXPECT_LT(text.find("Mara Orphan"), olga);
  EXPECT_EQ(text.find('\n', olga), text.find('\n', text.find("Zebra keeper"))) << text;
}

TEST_F(SearchPanelTest, TheMenuGreysAllButModifyWithoutRowsAndTheTipShowsTheHeadcount) {
  DefineColumns();
  MakePanel();
  CSearchGrid* grid = panel->getSearchGrid();
  std::vector<UINT> greyed, removed;
  grid->contextMenuState(greyed, removed);
  EXPECT_EQ(std::set<UINT>(greyed.begin(), greyed.end()),
            (std::set<UINT>{CSearchPanel::ID_PRINT, CSearchPanel::ID_PREVIEW, CSearchPanel::ID_COPY, CSearchPanel::ID_SEND_TO_EXCEL}));
  Search(CSearchPanel::kAllOrphans);
  grid->contextMenuState(greyed, removed);
  EXPECT_TRUE(greyed.empty());

  const ROWCOL row = RowOf(orphans[0].get());
  const CPoint icon = grid->CalcRectFromRowCol(row, CSearchGrid::kIconCol, row, CSearchGrid::kIconCol).CenterPoint();
  grid->checkTip(icon, true);
  EXPECT_EQ(SearchText(grid->tipText()), u"Headcount (Branch+Mgr): 4");
  grid->checkTip(icon, false);
  EXPECT_TRUE(grid->tipText().IsEmpty());
}

TEST_F(SearchPanelTest, TitlesIconsAndKeysOfTheGridSelectSortAndMoveOneRow) {
  DefineColumns();
  MakePanel();
  Search(CSearchPanel::kAllOrphans);
  CSearchGrid* grid = panel->getSearchGrid();
  // Shift on the icon column's title selects the table, on another title the column; a plain
  // click on the icon column's title sorts nothing.
  grid->OnLButtonHitHeader(0, CSearchGrid::kIconCol, MK_SHIFT, CPoint());
  EXPECT_EQ(grid->GetSelection(), CGXRange(1, 1, 4, 3));
  grid->OnLButtonHitHeader(0, 3, MK_CONTROL, CPoint());
  EXPECT_EQ(grid->GetSelection(), CGXRange(1, 3, 4, 3));
  grid->OnLButtonHitHeader(0, CSearchGrid::kIconCol, 0, CPoint());
  EXPECT_FALSE(grid->GetSelection().IsValid());
  EXPECT_FALSE(panel->needMark(name->GetId()));
  grid->OnLButtonHitHeader(0, 2, 0, CPoint());
  EXPECT_TRUE(panel->needMark(name->GetId()));
  EXPECT_EQ(Names().front(), u"Mara Orphan");
  // Down in the icon column goes to the next row's first field; Delete deletes nothing.
  grid->SetCurrentCell(2, CSearchGrid::kIconCol);
  EXPECT_TRUE(grid->OnGridKeyDown(VK_DOWN, 1, 0));
  ROWCOL row = 0, col = 0;
  grid->GetCurrentCell(&row, &col);
  EXPECT_EQ(std::make_pair(row, col), std::make_pair(ROWCOL(3), CSearchGrid::kFirstCol));
  EXPECT_TRUE(grid->OnGridKeyDown(VK_DELETE, 1, 0));
  EXPECT_EQ(panel->rowCount(), 4u);
  // The icons: the list holds the orphan with a manager after the directory's pictures.
  EXPECT_EQ(panel->getImgList()->GetImageCount(), 4);
  EXPECT_FALSE(grid->OnTrackColWidthMove(CSearchGrid::kIconCol, 80));
}

TEST_F(SearchPanelTest, CellsTakeTheirColumnsTextStylesAndTheDirectorysGridLines) {
  DefineColumns();
  XPtr<XChIndex> index;
  ASSERT_TRUE(project->GetFirstBuiltInIndex(&index, true) && index);
  XPtr<XIterator> items;
  index->EnumItems(&items);
  XPtr<vlx::XObj> first;
  ASSERT_TRUE(items && items->GetNext(&first));
  // The Name column: 20-point centred titles, right-aligned red values at the bottom.
  using CLabelProp = CPropT<CTextStyle, XP_LABEL_TEXT>;
  using CValueProp = CPropT<CTextStyle, XP_TEXT>;
  XPtr<CLabelProp> label;
  XPtr<CValueProp> value;
  ASSERT_TRUE(CLabelProp::Create(&label) && CValueProp::Create(&value));
  label->members = value->members = CTextStyle::kAllMembers;
  ASSERT_TRUE(dynamic_cast<XProped*>(first.get())->GetProp(0, label.get()));
  ASSERT_TRUE(dynamic_cast<XProped*>(first.get())->GetProp(0, value.get()));
  label->font.lfHeight = 20;
  label->align = 6;
  value->color = 0x0000FF;
  value->align = 2 | 8;
  project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(label.get()), first.get()));
  project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(value.get()), first.get()));
  MakePanel();
  Search(CSearchPanel::kAllOrphans);
  CSearchGrid* grid = panel->getSearchGrid();
  const CGXStyle title = grid->ComposeStyleRowCol(0, 2), cell = grid->ComposeStyleRowCol(1, 2);
  EXPECT_EQ(std::abs(title.GetFont().lfHeight), 20);
  EXPECT_EQ(title.GetHorizontalAlignment(), UINT(DT_CENTER));
  EXPECT_EQ(cell.GetTextColor(), COLORREF(0x0000FF));
  EXPECT_EQ(cell.GetHorizontalAlignment(), UINT(DT_RIGHT));
  EXPECT_EQ(cell.GetVerticalAlignment(), UINT(DT_BOTTOM));
  EXPECT_GE(grid->GetRowHeight(0), 20 * 96 / 72 + 5);
  // The icons stay while the values scroll sideways.
  EXPECT_EQ(grid->GetFrozenCols(), CSearchGrid::kIconCol);
  for (const BYTE shown : {BYTE(1), BYTE(0)}) {
    SCOPED_TRACE(int(shown));
    using CIndexProp = CPropT<CIndexStyle, XP_INDEX>;
    XPtr<CIndexProp> look;
    ASSERT_TRUE(CIndexProp::Create(&look));
    look->members = CIndexStyle::M_SHOW_GRID;
    look->showGrid = shown;
    project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(look.get()), index.get()));
    // As a change of the directories makes it.
    panel->doRecreateControls(project.get());
    panel->DoSearchResults(false);
    for (const ROWCOL row : {ROWCOL(0), ROWCOL(1)})
      EXPECT_EQ(grid->ComposeStyleRowCol(row, 3).GetBorders(gxBorderBottom).lopnWidth, shown ? 1 : 0);
  }
}

TEST_F(SearchPanelTest, AWrappedValueSetsItsRowsHeightAndCellsDrawTheirTextsInTheirCells) {
  DefineColumns();
  XPtr<XChIndex> index;
  ASSERT_TRUE(project->GetFirstBuiltInIndex(&index, true) && index);
  XPtr<XIterator> items;
  index->EnumItems(&items);
  XPtr<vlx::XObj> nameItem, titleItem;
  ASSERT_TRUE(items && items->GetNext(&nameItem) && items->GetNext(&titleItem));
  // Titles wrap; names are red.
  using CValueProp = CPropT<CTextStyle, XP_TEXT>;
  for (const auto& [item, wrap] : {std::pair{titleItem.get(), true}, std::pair{nameItem.get(), false}}) {
    XPtr<CValueProp> value;
    ASSERT_TRUE(CValueProp::Create(&value));
    value->members = CTextStyle::kAllMembers;
    ASSERT_TRUE(dynamic_cast<XProped*>(item)->GetProp(0, value.get()));
    value->wordWrap = wrap;
    if (!wrap) value->color = 0x0000FF;
    project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(value.get()), item));
  }
  Assign(orphans[2].get(), title.get(), u"Keeper of the zebras and of every other striped animal in the north wing");
  Assign(orphans[3].get(), title.get(), u"Ants");
  MakePanel();
  Search(CSearchPanel::kAllOrphans);
  panel->doSortByColumn(name->GetId());
  CSearchGrid* grid = panel->getSearchGrid();
  const ROWCOL olga = RowOf(orphans[2].get()), piet = RowOf(orphans[3].get());
  const int oneLine = grid->GetRowHeight(piet), wide = grid->GetRowHeight(olga);
  EXPECT_GT(wide, oneLine + 10) << "the long title wraps onto more lines";
  EXPECT_EQ(grid->GetRowHeight(RowOf(orphans[0].get())), oneLine);
  grid->SetColWidth(3, 3, 70);
  grid->OnEndTracking(3, 0);
  EXPECT_GT(grid->GetRowHeight(olga), wide) << "a narrower column wraps it onto more lines";
  EXPECT_EQ(grid->GetRowHeight(piet), oneLine);

  // A red name drawn where its cell is, on a context moved by its viewport, and on one whose
  // units are scaled as on paper, where the text grows with them.
  const CRect cell = grid->CalcRectFromRowCol(1, 2, 1, 2);
  int unscaled = 0;
  for (const int scale : {1, 2}) {
    SCOPED_TRACE(scale);
    QImage image(400 * scale, 300 * scale, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
      CPainterDevice device(&image, 96 * scale, 96 * scale);
      CDC dc(&device);
      grid->OnGridPrepareDC(&dc);
      if (scale != 1) {
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(96, 96);
        dc.SetViewportExt(96 * scale, 96 * scale);
      }
      dc.SetViewportOrg(40, 30);
      grid->DrawRange(&dc, CGXRange(1, 2, 1, 2));
    }
    const CRect placed(40, 30, 40 + scale * cell.Width(), 30 + scale * cell.Height());
    int inside = 0, outside = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor pixel = image.pixelColor(x, y);
        if (pixel.red() < 150 || pixel.green() > 100 || pixel.blue() > 100) continue;
        ++(placed.PtInRect(CPoint(x, y)) ? inside : outside);
      }
    EXPECT_GT(inside, 10);
    EXPECT_EQ(outside, 0);
    if (scale == 1) unscaled = inside;
    else EXPECT_GT(inside, 2 * unscaled) << "the text grows with the units";
  }
}

TEST_F(SearchPanelTest, AColumnThatDoesNotWrapWidensToItsWidestValueOrTitle) {
  const std::u16string longText = u"Mara Orphan, keeper of the zebras and of every other striped animal in the north wing";
  DefineColumns();
  XPtr<XChIndex> index;
  ASSERT_TRUE(project->GetFirstBuiltInIndex(&index, true) && index);
  XPtr<XIterator> items;
  index->EnumItems(&items);
  XPtr<vlx::XObj> nameItem;
  ASSERT_TRUE(items && items->GetNext(&nameItem));
  MakePanel();
  CSearchGrid* grid = panel->getSearchGrid();
  struct CCase {
    const char* what;
    bool longValue, longTitle, wraps;
    bool widened;
  };
  for (const CCase& each : {CCase{"a long value", true, false, false, true}, CCase{"a long title", false, true, false, true},
                            CCase{"a long wrapped value", true, false, true, false},
                            CCase{"short texts", false, false, false, false}}) {
    SCOPED_TRACE(each.what);
    using CLabelProp = CPropT<CTextStyle, XP_LABEL_TEXT>;
    using CValueProp = CPropT<CTextStyle, XP_TEXT>;
    XPtr<CLabelProp> label;
    XPtr<CValueProp> value;
    ASSERT_TRUE(CLabelProp::Create(&label) && CValueProp::Create(&value));
    label->members = value->members = CTextStyle::kAllMembers;
    ASSERT_TRUE(dynamic_cast<XProped*>(nameItem.get())->GetProp(0, label.get()));
    ASSERT_TRUE(dynamic_cast<XProped*>(nameItem.get())->GetProp(0, value.get()));
    label->wordWrap = false;
    value->wordWrap = each.wraps;
    project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(label.get()), nameItem.get()));
    project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(value.get()), nameItem.get()));
    project->ExecuteCommand(XCommand(each.longTitle ? longText.c_str() : u"Name", nameItem.get()));
    Assign(orphans[0].get(), name.get(), each.longValue ? longText.c_str() : u"Mara Orphan");
    // As a change of the directories makes it: the columns start at their own width.
    panel->doRecreateControls(project.get());
    Search(CSearchPanel::kAllOrphans);
    const int width = grid->GetColWidth(2);
    if (!each.widened) {
      EXPECT_EQ(width, CSearchGrid::kColumnWidth);
    } else {
      // As wide as the chart measures the text, with the cell's margins.
      QImage scratch(1, 1, QImage::Format_ARGB32);
      CPainterDevice device(&scratch, 96, 96);
      CDC dc(&device);
      const CTextStyle& style = each.longTitle ? static_cast<const CTextStyle&>(*label) : *value;
      const int needed = CChartDrawing::GetTextSize(&dc, 0, CString(longText.c_str()), style).cx + 2 * kGridTextMargin;
      EXPECT_GE(width, needed);
      EXPECT_LE(width, needed + 1);
    }
    // Sorting keeps the width; the other column keeps its own.
    panel->doSortByColumn(title->GetId());
    EXPECT_EQ(grid->GetColWidth(2), width);
    EXPECT_EQ(grid->GetColWidth(3), CSearchGrid::kColumnWidth);
  }
}

TEST_F(SearchPanelTest, APlacedPersonsMarkSelectsItsBoxAndAnOrphanHasNone) {
  DefineColumns();
  MakePanel();
  Search(CSearchPanel::kAllRecords);
  CSearchGrid* grid = panel->getSearchGrid();
  ROWCOL placed = 0;
  for (ROWCOL row = 1; row <= panel->rowCount() && !placed; ++row)
    if (grid->isPlacedInChart(row)) placed = row;
  ASSERT_NE(placed, 0u);
  EXPECT_FALSE(grid->isPlacedInChart(RowOf(orphans[0].get())));
  const CRect cell = grid->CalcRectFromRowCol(placed, CSearchGrid::kIconCol, placed, CSearchGrid::kIconCol);
  EXPECT_FALSE(grid->OnLButtonHitRowCol(placed, CSearchGrid::kIconCol, 0, CPoint(cell.left + 5, cell.CenterPoint().y)));
  CZTBox* box = view.GetSelection() ? view.GetSelection()->GetActiveBox() : nullptr;
  ASSERT_TRUE(box);
  XPtr<XChOffice> office;
  XPtr<XChPerson> person;
  ASSERT_TRUE(box->GetXPosition()->GetOffice(&office) && office && office->GetPerson(&person));
  EXPECT_EQ(person.get(), panel->personOfRow(placed));
}

TEST_F(SearchPanelTest, DisablingPrintAndExcelHidesTheirButtonsAndMenuItems) {
  DefineColumns();
  MakePanel();
  Search(CSearchPanel::kAllOrphans);
  palette->DisablePrint();
  palette->DisableSendToExcel();
  CZTToolBarBase* bar = palette->toolBar();
  ASSERT_TRUE(bar);
  const auto hidden = [bar](UINT id) { return (bar->GetButtonStyle(bar->CommandToIndex(id)) & TBBS_HIDDEN) != 0; };
  for (UINT id : {CSearchPanel::ID_PRINT, CSearchPanel::ID_PREVIEW, CSearchPanel::ID_SEND_TO_EXCEL}) EXPECT_TRUE(hidden(id)) << id;
  EXPECT_FALSE(hidden(CSearchPanel::ID_COPY));
  std::vector<UINT> greyed, removed;
  panel->getSearchGrid()->contextMenuState(greyed, removed);
  EXPECT_EQ(std::set<UINT>(removed.begin(), removed.end()),
            (std::set<UINT>{CSearchPanel::ID_PRINT, CSearchPanel::ID_PREVIEW, CSearchPanel::ID_SEND_TO_EXCEL}));
  EXPECT_FALSE(palette->IsCommandEnabled(CSearchPanel::ID_PRINT));
  EXPECT_TRUE(palette->IsCommandEnabled(CSearchPanel::ID_COPY));
}

TEST_F(SearchPanelTest, TheToolbarsButtonsShowTheirOwnTips) {
  DefineColumns();
  MakePanel();
  CZTToolBarBase* bar = palette->toolBar();
  ASSERT_TRUE(bar && bar->GetSafeHwnd());
  // Each button's tip, found by moving across the bar.
  std::map<UINT, std::u16string> tips;
  CRect shown;
  bar->GetClientRect(&shown);
  for (int x = 0; x < shown.Width(); ++x) {
    TOOLINFO info;
    const INT_PTR tool = bar->OnToolHitTest(CPoint(x, shown.Height() / 2), &info);
    if (tool > 0) tips[UINT(tool)] = SearchText(info.lpszText);
  }
  EXPECT_EQ(tips, (std::map<UINT, std::u16string>{{CSearchPanel::ID_PRINT, u"Print Search Results"},
                                                  {CSearchPanel::ID_PREVIEW, u"Print Preview"},
                                                  {CSearchPanel::ID_COPY, u"Copy Search Results"},
                                                  {CSearchPanel::ID_SEND_TO_EXCEL, u"Send Search Results to Excel"},
                                                  {CSearchPanel::ID_MODIFY, u"Modify Search Settings"}}));
}

TEST_F(SearchPanelTest, TheLinksSwitchTheModeAndTheSubchartsPanelAndTheirTipsFollow) {
  DefineColumns();
  MakePanel();
  CSearchRichEdit* mode = panel->link(CSearchPanel::IDC_MODE_LINK);
  CSearchRichEdit* subcharts = panel->link(CSearchPanel::IDC_SUBCHARTS_LINK);
  EXPECT_EQ(SearchText(mode->GetWindowText()), u"Advanced");
  mode->click();
  EXPECT_FALSE(panel->isStandardMode());
  EXPECT_EQ(SearchText(mode->GetWindowText()), u"Basic");
  EXPECT_EQ(SearchText(mode->tip()), u"Click here to search in standard mode");
  EXPECT_EQ(panel->visibleEditor(), panel->advancedEditor());
  mode->click();
  EXPECT_TRUE(panel->isStandardMode());
  EXPECT_EQ(SearchText(subcharts->tip()), u"Click here to show Sub-charts panel below the Search panel");
  subcharts->click();
  EXPECT_EQ(SearchText(subcharts->tip()), u"Click here to hide Sub-charts panel");
  subcharts->click();
  EXPECT_EQ(SearchText(subcharts->tip()), u"Click here to show Sub-charts panel below the Search panel");
}

TEST_F(SearchPanelTest, TabRunsBetweenTheSearchButtonTheScopeAndTheEditorAndTheFrameOpensItsHelpTopic) {
  DefineColumns();
  MakePanel();
  CExpressionCtrl* editor = panel->visibleEditor();
  ASSERT_TRUE(editor && panel->standardEditor() && panel->advancedEditor());
  CWnd* search = panel->control(CSearchPanel::IDC_SEARCH);
  CWnd* scope = panel->control(CSearchPanel::IDC_SCOPE);
  QApplication::setActiveWindow(frame.GetSafeHwnd());
  const auto focused = [](CWnd* window) { return CWnd::GetFocus() && CWnd::GetFocus()->GetSafeHwnd() == window->GetSafeHwnd(); };
  const auto inEditor = [editor] { return editor->isFocusInExpression(CWnd::GetFocus()); };
  // Each step: where the focus starts, the direction, where it ends.
  search->SetFocus();
  MSG tab{search->GetSafeHwnd(), WM_KEYDOWN, VK_TAB, 0};
  EXPECT_TRUE(palette->PreTranslateMessage(&tab)) << "a handled Tab is not passed on";
  EXPECT_TRUE(inEditor()) << "Tab from the button goes into the editor";
  EXPECT_FALSE(palette->tabAcross(false)) << "the editor's own Tab is left to it";
  search->SetFocus();
  EXPECT_TRUE(palette->tabAcross(true));
  EXPECT_TRUE(focused(scope)) << "Shift+Tab from the button goes to the scope";
  EXPECT_TRUE(palette->tabAcross(false));
  EXPECT_TRUE(focused(search)) << "Tab from the scope goes to the button";
  scope->SetFocus();
  EXPECT_TRUE(palette->tabAcross(true));
  EXPECT_TRUE(inEditor()) << "Shift+Tab from the scope goes back into the editor";
  EXPECT_EQ(CWnd::GetFocus()->GetDlgCtrlID(), CExpressionCtrl::IDC_VALUE0) << "to the last enabled control of its row";

  // A system colour change gives the links the button face again.
  CSearchRichEdit* mode = panel->link(CSearchPanel::IDC_MODE_LINK);
  mode->SetBackgroundColor(FALSE, 0x123456);
  palette->SendMessage(WM_SYSCOLORCHANGE, 0, 0);
  const QColor face = mode->GetSafeHwnd()->palette().color(QPalette::Base);
  EXPECT_EQ(RGB(face.red(), face.green(), face.blue()), GetSysColor(COLOR_BTNFACE));

  CTempRegistry registry;
  const std::filesystem::path& root = registry.Folder();
  std::filesystem::create_directories(root / "help");
  for (const char* page : {"275.html", "index.html"}) std::ofstream(root / "help" / page) << "<p>";
  std::ofstream(root / "Zentara7") << "program";
  std::ofstream(root / "machine.reg") << "Zentara7 Registry 1\n[\"Software\\\\Velmora\\\\Zentara 7\"]\n\"InstallDir\"=\""
                                      << root.string() << "\"\n; end\n";
  std::vector<std::string> opened;
  CDesktopOpenerScript opener{[&opened](const CString& path) {
    opened.push_back(ToUtf8(std::u16string_view(path.GetString(), size_t(path.GetLength()))));
    return TRUE;
  }};
  palette->SendMessage(WM_COMMAND, CSearchFrameWnd::ID_APP_HELP, 0);
  EXPECT_EQ(opened, std::vector<std::string>{(root / "help" / "275.html").string()});
}

TEST_F(SearchPanelTest, TheDragInformationShowsTheDragHandleAndTheOrphanPicturesOnItsFace) {
  DefineColumns();
  MakePanel();
  CDragInfo dialog(CRect(400, 300, 480, 318), panel);
  int blue = 0, magenta = 0, orange = 0;
  QTimer::singleShot(0, [&] {
    const QImage shown = dialog.GetSafeHwnd()->grab().toImage();
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x) {
        const QColor pixel = shown.pixelColor(x, y);
        blue += pixel == QColor(0, 70, 200);
        magenta += pixel == QColor(255, 0, 255);
        orange += pixel == QColor(220, 120, 0);
      }
    dialog.EndDialog(IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_GT(blue, 4 * 20) << "four drag handles";
  EXPECT_GT(orange, 0) << "the orphan with a manager";
  EXPECT_EQ(magenta, 0) << "the pictures' transparent colour is the dialog's face";
  EXPECT_EQ(dialog.GetHelpID(), int(CDragInfo::kHelpId));
}

TEST(SearchFrameLayout, TheEditorKeepsThreeHundredPixelsAndTheDragInformationOpensAboveItsLink) {
  const CRect placeholder(0, 0, 282, 20);
  EXPECT_EQ(CSearchFrameWnd::EditorRect(placeholder, 250).Width(), 300);
  EXPECT_EQ(CSearchFrameWnd::EditorRect(placeholder, 500).Width(), 480);
  const struct {
    CRect anchor;
    CRect placed;
  } cases[] = {
      {CRect(400, 300, 480, 318), CRect(180, 100, 480, 300)},  // room above and to the left
      {CRect(400, 100, 480, 118), CRect(180, 118, 480, 318)},  // no room above: below
      {CRect(100, 300, 180, 318), CRect(100, 100, 400, 300)},  // no room to the left: left-aligned
  };
  for (const auto& c : cases) EXPECT_EQ(CDragInfo::PlaceAgainst(c.anchor, CSize(300, 200)), c.placed);
}

}  // namespace
