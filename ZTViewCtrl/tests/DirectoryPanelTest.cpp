// The Directory panel over the sample: a directory "Staff" of Name, Title, Phone, Salary (money)
// and Start (a date without a year in its format) made through the project's commands as the
// chart's directory, and two persons without a box. The host stores what the panel hands it
// straight in the project and records it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "VLZtsm/TSysData.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/records/CDateTimeStyle.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CFieldValStyle.h"
#include "VLZtxx/records/CIndexItemStyle.h"
#include "VLZtxx/records/CIndexStyle.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/chart/IPrintDataHolder.h"
#include "ZTChart/elements/content/CComparer.h"
#include "XlBridge/Workbook.h"
#include "ZTViewCtrl/ChartAppImpl.h"
#include "ZTViewCtrl/IDirectoryEdit.h"
#include "ZTViewCtrl/PersonsPalette.h"
#include "ZTViewCtrl/ToolBarBase.h"
#include "ZTViewCtrl/ZTExtView.h"
#include "panels/directory/IdxAmountCtl.h"
#include "panels/directory/IdxCtl.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/Frame.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Printer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/PrinterRecords.h"
#include "view/PrintPreview.h"
#include "platform/ui/WinApp.h"
#include "vlx/IPUPicture.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProperty.h"
#include "vlx/XUpdator.h"

namespace {

// The change notice of one created person.
class CPersonCreated : public XUpdator, public vlx::CAutoObj {
public:
  CPersonCreated(XProject* project, XChPerson* person) : m_project(project), m_person(person) { m_classFlags[-8] = 1; }
  DWORD GetObjectFlags(vlx::XObj* object) override { return object == m_person ? 1 : 0; }
  bool EnumChanged(DWORD mask, LONG classId, XIterator** objects) override {
    if (mask != 1 || classId != -8) return false;
    *objects = new CFakeIterator(m_person);
    (*objects)->AddRef();
    return true;
  }
  XProject* GetProject() override { return m_project; }
  bool HasChanges() override { return true; }
  bool GetTypeChanges(std::map<vlx::XObj*, vlx::CTypeChange*>&) override { return false; }
  LONG GetHint() override { return 0; }
  LONG GetResult() override { return 0; }
  LPARAM GetSource() override { return 0; }
  double* GetArea(double area[4]) override { return area; }
  void Clear() override {}

private:
  XProject* m_project;
  XChPerson* m_person;
};

class CDirectoryApp : public CWinApp, public CChartAppImpl, public CPrintDataHolder, public IDirectoryEdit {
public:
  CDirectoryApp() : CWinApp(u"DirectoryPanelTest") { CPrintDataHolder::initInstance(this); }
  ~CDirectoryApp() override { CPrintDataHolder::exitInstance(); }
  IPrintDataHolder* getPrintDataHolder() override { return this; }
  CZTView* getActiveView() override { return active; }
  int GetAppKind() override { return kind; }
  IDirectoryEdit* getIDirectoryEdit() override { return withEdit ? this : nullptr; }

  bool newDirectory(XProject*) override { return calls.emplace_back(u"newDirectory"), false; }
  bool modifyDirectory(XProject*, XChIndex*) override { return calls.emplace_back(u"modifyDirectory"), false; }
  LONG manageDirectories(XProject*, LONG current) override { return calls.emplace_back(u"manage"), current; }
  bool setCurrentDirectory(XProject* project, XChIndex* directory) override {
    project->ExecuteCommand(XCommand(kLinkCode, directory, active->GetXChart()));
    return true;
  }
  bool deletePersons(const std::vector<XPtr<XChPerson>>& persons, CWnd*, bool orphans) override {
    deleted = persons;
    deletedOrphans = orphans;
    return false;
  }
  // The new person reaches the panels as the program's change notice does.
  bool newPerson(vlx::XObj* creator, XChPerson** person) override {
    auto* scenario = dynamic_cast<XChScenario*>(creator);
    if (!scenario || scenario->CreatePerson(person) < 0 || !*person) return false;
    NotifyItemsChanged(std::make_unique<CPersonCreated>(project, *person).get());
    return true;
  }
  ISelectionChange* getViewSelectionChange() override { return active; }
  bool isFieldItemActive() override { return false; }
  bool changePersonField(vlx::XObj* object, LONG fieldId, const XVariant& value) override {
    XPtr<XChFieldVal> field;
    auto* person = dynamic_cast<XChPerson*>(object);
    if (!person || !person->GetFieldVal(fieldId, &field) || !field) return false;
    XCommand assign(u"", static_cast<vlx::XObj*>(field.get()));
    assign.value = value;
    changes.push_back(value);
    project->ExecuteCommand(assign);
    return true;
  }
  bool changeColumnWidth(XChIndexItem*, LONG width, DWORD) override { return widths.push_back(width), true; }
  bool editFieldHyperlink(XChFieldVal* value) override { return linked.emplace_back(value), true; }

  CZTView* active = nullptr;
  int kind = 0;
  bool withEdit = true;
  XProject* project = nullptr;
  std::vector<std::u16string> calls;
  std::vector<XVariant> changes;
  std::vector<LONG> widths;
  std::vector<XPtr<XChFieldVal>> linked;
  std::vector<XPtr<XChPerson>> deleted;
  bool deletedOrphans = false;
};

std::u16string DirText(const CString& text) { return std::u16string(text.GetString()); }

class DirectoryPanelTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(XOpenProjectFile(&project, &app, u"" ZT_TESTDATA "/sample/sample.ztx", eflAny, ettNone), 0);
    app.project = project.get();
    ASSERT_TRUE(project->GetFirstSubChart(&subChart) && subChart);
    ASSERT_TRUE(frame.Create(nullptr, u"Org chart", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 700), nullptr, 0));
    ASSERT_TRUE(view.CreateView(&frame, CRect(0, 0, 900, 300)));
    view.Init(subChart.get(), nullptr, nullptr);
    app.active = &view;
    chart = XPtr<XChart>(view.GetXChart());
    name = FieldNamed(u"Name");
    title = FieldNamed(u"Title");
    ASSERT_TRUE(name && title);
    phone = NewField(u"Phone", efsGeneral);
    salary = NewField(u"Salary", efsMoney);
    start = NewField(u"Start", efsDate);
    SetDateFormat(start.get(), u"%d %B");
    XPtr<XChScenario> scenario;
    chart->GetScenario(&scenario);
    // The sample keeps empty persons that hold no box; the fixture's two are the only ones.
    XPtr<XIterator> persons;
    scenario->EnumPersons(&persons);
    std::vector<XPtr<XChPerson>> empty;
    for (XPtr<vlx::XObj> next; persons && persons->GetNext(&next);)
      if (auto* person = dynamic_cast<XChPerson*>(next.get()); person && person->IsUnassigned(chart.get())) empty.emplace_back(person);
    for (const XPtr<XChPerson>& person : empty) project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(person.get())));
    for (const WCHAR* text : {u"Zoe Unplaced", u"Adam Unplaced"}) {
      XPtr<XChPerson> person;
      ASSERT_GE(scenario->CreatePerson(&person), 0);
      Assign(person.get(), name.get(), text);
      orphans.push_back(person);
    }
    staff = NewDirectory(u"Staff", {name.get(), title.get(), phone.get(), salary.get(), start.get()});
    project->ExecuteCommand(XCommand(kLinkCode, staff.get(), chart.get()));
  }
  void TearDown() override {
    if (panel) panel->DestroyWindow();
    app.active = nullptr;
    view.DestroyWindow();
    frame.DestroyWindow();
  }

  XPtr<XChFieldDef> FieldNamed(const std::u16string& wanted) {
    XPtr<XIterator> all;
    project->EnumFieldDefs(&all);
    for (XPtr<vlx::XObj> next; all && all->GetNext(&next);)
      if (DirText(GetObjectName(next.get())) == wanted) return XPtr<XChFieldDef>(dynamic_cast<XChFieldDef*>(next.get()));
    return {};
  }
  XPtr<XChFieldDef> NewField(const WCHAR* label, EFieldSchema schema) {
    XPtr<XChFieldDef> definition;
    EXPECT_GE(project->CreateFieldDef(&definition, -1), 0);
    XPtr<XProperty> property;
    XCreateProp(&property, XP_FIELD_DEF);
    auto& kind = dynamic_cast<CFieldDefStyle&>(*property);
    kind.members = CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER;
    kind.schema = schema;
    kind.owner = efoPerson;
    property->SetMembers(kind.members);
    project->ExecuteCommand(XCommand(property.get(), definition.get()));
    project->ExecuteCommand(XCommand(label, static_cast<vlx::XObj*>(definition.get())));
    return definition;
  }
  void SetDateFormat(XChFieldDef* definition, const WCHAR* format) {
    XPtr<XProperty> property;
    XCreateProp(&property, XP_DATE_TIME);
    auto& style = dynamic_cast<CDateTimeStyle&>(*property);
    style.dateTimeFormat.SetString(format);
    style.members = CDateTimeStyle::M_DATE_TIME_FORMAT;
    property->SetMembers(style.members);
    project->ExecuteCommand(XCommand(property.get(), static_cast<vlx::XObj*>(definition)));
  }
  XPtr<XChIndex> NewDirectory(const WCHAR* label, std::vector<XChFieldDef*> fields) {
    XPtr<XChIndex> directory;
    EXPECT_GE(project->CreateIndex(&directory), 0);
    project->ExecuteCommand(XCommand(label, static_cast<vlx::XObj*>(directory.get())));
    for (XChFieldDef* field : fields) {
      XPtr<XChIndexItem> item;
      directory->AddItem(&item, field->GetId(), nullptr);
    }
    return directory;
  }
  void Assign(XChPerson* person, XChFieldDef* field, const XVariant& value) {
    XPtr<XChFieldVal> held;
    ASSERT_TRUE(person->GetFieldVal(field->GetId(), &held) && held);
    XCommand assign(u"", static_cast<vlx::XObj*>(held.get()));
    assign.value = value;
    project->ExecuteCommand(assign);
  }
  void Assign(XChPerson* person, XChFieldDef* field, const WCHAR* text) {
    XVariant value;
    value.SetString(text);
    Assign(person, field, value);
  }
  XVariant Value(XChPerson* person, XChFieldDef* field) {
    XVariant value;
    XPtr<XChFieldVal> held;
    if (person->GetFieldVal(field->GetId(), &held) && held) dynamic_cast<XObject*>(held.get())->GetValue(&value);
    return value;
  }
  void MakePanel(int mode = CIdxCtl::EntireChart) {
    panel = new CPersonsPalette(nullptr);
    ASSERT_TRUE(panel->createPersons(&app, &frame));
    panel->MoveWindow(CRect(0, 300, 900, 700));
    grid = panel->GetGrid();
    panel->setChoice(mode);
    panel->OnSelectionChanged(&view, &view);
  }
  // The texts of a column from the first person down.
  std::vector<std::u16string> Column(ROWCOL col) {
    std::vector<std::u16string> texts;
    for (ROWCOL row = CIdxCtl::kFirstRow; row <= grid->GetRowCount(); ++row) texts.push_back(DirText(grid->GetValueRowCol(row, col)));
    return texts;
  }
  ROWCOL RowOf(XChPerson* person) {
    ROWCOL row = 0;
    grid->findPrsn(person, row);
    return row;
  }
  // Phone shows links; Zoe's phone has one.
  void LinkZoesPhone() {
    XPtr<XProperty> flags;
    XCreateProp(&flags, XP_FIELD_DEF);
    auto& definition = dynamic_cast<CFieldDefStyle&>(*flags);
    definition.flags = CFieldDefStyle::F_HYPERLINKED;
    flags->SetMembers(CFieldDefStyle::M_HYPERLINKED);
    project->ExecuteCommand(XCommand(flags.get(), phone.get()));
    Assign(orphans[0].get(), phone.get(), u"555");
    XPtr<XChFieldVal> value;
    ASSERT_TRUE(orphans[0]->GetFieldVal(phone->GetId(), &value) && value);
    XPtr<XProperty> link;
    XCreateProp(&link, XP_FIELD_VAL);
    dynamic_cast<CFieldValStyle&>(*link).value.SetString(u"http://example.org/zoe");
    link->SetMembers(CFieldValStyle::M_VALUE);
    project->ExecuteCommand(XCommand(link.get(), static_cast<vlx::XObj*>(value.get())));
  }
  QWidget* Viewport() { return grid->GetSafeHwnd()->findChild<QWidget*>("qt_scrollarea_viewport"); }
  // A cell's centre on the grid's viewport.
  QPointF InViewport(ROWCOL row, ROWCOL col) {
    const CPoint centre = grid->CalcRectFromRowCol(row, col, row, col).CenterPoint();
    return QPointF(Viewport()->mapFrom(grid->GetSafeHwnd(), QPoint(centre.x, centre.y)));
  }
  void Mouse(QEvent::Type type, QPointF at) {
    QMouseEvent event(type, at, Viewport()->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Viewport(), &event);
  }
  std::u16string ClipboardText() { return QApplication::clipboard()->text().toStdU16String(); }

  CDirectoryApp app;
  XPtr<XProject> project;
  XPtr<XChSubChart> subChart;
  XPtr<XChart> chart;
  XPtr<XChFieldDef> name, title, phone, salary, start;
  XPtr<XChIndex> staff;
  std::vector<XPtr<XChPerson>> orphans;
  CFrameWnd frame;
  CZTExtView view;
  CPersonsPalette* panel = nullptr;
  CIdxCtl* grid = nullptr;
};

// Every person of the chart's boxes, each once.
std::set<XChPerson*> ChartPersons(XChart* chart) {
  std::set<XChPerson*> persons;
  chart->ForEachBox(
      [](XChPosition* box, void* context) {
        XPtr<XChOffice> office;
        XPtr<XChPerson> person;
        if (box->GetOffice(&office) && office && office->GetPerson(&person) && person)
          static_cast<std::set<XChPerson*>*>(context)->insert(person.get());
      },
      &persons, 0, 0);
  return persons;
}

TEST_F(DirectoryPanelTest, TheGridListsThePersonsOfEachModeOnceWithTheirIcons) {
  MakePanel(CIdxCtl::EntireChart);
  const std::set<XChPerson*> expected = ChartPersons(chart.get());
  EXPECT_EQ(grid->GetColCount(), 6u);
  EXPECT_EQ(grid->GetRowCount(), ROWCOL(expected.size() + 1));
  std::set<XChPerson*> listed;
  for (ROWCOL row = CIdxCtl::kFirstRow; row <= grid->GetRowCount(); ++row) listed.insert(grid->PersonAt(row));
  EXPECT_EQ(listed, expected);
  EXPECT_EQ(DirText(grid->GetValueRowCol(CIdxCtl::kLabelRow, 2)), u"Name");
  EXPECT_EQ(DirText(grid->GetValueRowCol(CIdxCtl::kLabelRow, CIdxCtl::kIconCol)), u"0");
  EXPECT_EQ(DirText(grid->GetValueRowCol(CIdxCtl::kFirstRow, CIdxCtl::kIconCol)), u"1");

  panel->setChoice(CIdxCtl::Orphans);
  EXPECT_EQ(Column(2), (std::vector<std::u16string>{u"Zoe Unplaced", u"Adam Unplaced"}));
  EXPECT_EQ(DirText(grid->GetValueRowCol(CIdxCtl::kFirstRow, CIdxCtl::kIconCol)), u"2");

  panel->setChoice(CIdxCtl::AllRecords);
  EXPECT_EQ(grid->GetRowCount(), ROWCOL(expected.size() + 3));
}

TEST_F(DirectoryPanelTest, APersonInTwoSelectedBoxesIsListedOnce) {
  // The boxes of one person, met twice by the walk.
  std::map<XChPerson*, std::vector<XPtr<XChPosition>>> boxes;
  chart->ForEachBox(
      [](XChPosition* box, void* context) {
        XPtr<XChOffice> office;
        XPtr<XChPerson> person;
        if (box->GetOffice(&office) && office && office->GetPerson(&person) && person)
          (*static_cast<std::map<XChPerson*, std::vector<XPtr<XChPosition>>>*>(context))[person.get()].emplace_back(box);
      },
      &boxes, 0, 0);
  const auto twice = std::ranges::find_if(boxes, [](const auto& entry) { return entry.second.size() >= 2; });
  ASSERT_NE(twice, boxes.end());
  MakePanel();
  grid->populateDependants(twice->second, false, nullptr);
  EXPECT_EQ(grid->GetRowCount(), 2u);
  EXPECT_EQ(grid->PersonAt(CIdxCtl::kFirstRow), twice->first);
}

TEST_F(DirectoryPanelTest, TheSubChartLimitLeavesOutOtherSubCharts) {
  MakePanel(CIdxCtl::Dynamic);
  XPtr<XChPosition> top;
  subChart->ForEachBox(
      [](XChPosition* box, void* context) {
        auto* found = static_cast<XPtr<XChPosition>*>(context);
        if (!*found && box->GetKind() >= 2 && box->GetKind() <= 5) *found = XPtr<XChPosition>(box);
      },
      &top, false, false);
  ASSERT_TRUE(top);
  grid->populateDependants({top}, true, subChart.get());
  const ROWCOL limited = grid->GetRowCount();
  grid->populateDependants({top}, true, nullptr);
  EXPECT_GE(grid->GetRowCount(), limited);
  for (ROWCOL row = CIdxCtl::kFirstRow; row <= limited; ++row) EXPECT_NE(grid->PersonAt(row), nullptr);
}

TEST_F(DirectoryPanelTest, WithoutADirectoryThePromptDependsOnTheHost) {
  struct Case {
    int kind;
    bool prompt;
    std::u16string text;
    // The link cursor over the prompt.
    bool hand;
  };
  for (const Case& c : {Case{0, true, u"Click here to create a Directory", true}, Case{3, true, u"No directories defined", false},
                        Case{2, false, u"", false}}) {
    app.kind = c.kind;
    MakePanel();
    grid->setXChIdx(nullptr);
    EXPECT_EQ(grid->GetRowCount(), 0u) << c.kind;
    EXPECT_EQ(grid->GetColCount(), 0u) << c.kind;
    EXPECT_EQ(grid->needClickMsg(), c.prompt) << c.kind;
    if (c.prompt) EXPECT_EQ(DirText(grid->PromptText()), c.text) << c.kind;
    Viewport()->grab();
    CRect client;
    grid->GetClientRect(&client);
    EXPECT_EQ(grid->OnGridCursor(client.CenterPoint(), GX_NOHIT) != nullptr, c.hand) << c.kind;
    EXPECT_EQ(grid->OnGridCursor(CPoint(client.CenterPoint().x, 1), GX_NOHIT), nullptr) << "above the prompt, " << c.kind;
    panel->DestroyWindow();
    panel = nullptr;
  }
}

TEST_F(DirectoryPanelTest, RowsAlternateTheDirectoryColoursAndGridLinesAndWidthsStartAtAnInch) {
  MakePanel();
  EXPECT_EQ(grid->ComposeStyleRowCol(2, 2).GetBorders(gxBorderBottom).lopnWidth, 0);
  // No stored width: one inch, then fitted to the texts.
  EXPECT_NE(grid->GetColWidth(3), 0);
  EXPECT_EQ(grid->GetColWidth(CIdxCtl::kIconCol), CIdxCtl::kIconWidth);
  XPtr<XProperty> property;
  XCreateProp(&property, XP_INDEX);
  auto& style = dynamic_cast<CIndexStyle&>(*property);
  style.members = CIndexStyle::M_ODD_FILL | CIndexStyle::M_EVEN_FILL | CIndexStyle::M_SHOW_GRID;
  style.showGrid = 1;
  style.oddFill.SetStyle(CBackground::STYLE_SIMPLE);
  style.oddFill.color = 0xE0FFE0;
  style.evenFill.SetStyle(CBackground::STYLE_GRADIENT);
  style.evenFill.color = 0xFFE0E0;
  property->SetMembers(style.members);
  project->ExecuteCommand(XCommand(property.get(), static_cast<vlx::XObj*>(staff.get())));
  XPtr<XIterator> items;
  staff->EnumItems(&items);
  XPtr<vlx::XObj> first;
  ASSERT_TRUE(items->GetNext(&first));
  XPtr<XProperty> width;
  XCreateProp(&width, XP_INDEX_ITEM);
  auto& stored = dynamic_cast<CIndexItemStyle&>(*width);
  stored.param = 144;
  stored.members = CIndexItemStyle::M_PARAM;
  width->SetMembers(stored.members);
  project->ExecuteCommand(XCommand(width.get(), first.get()));
  grid->setXChIdx(staff.get());
  panel->OnSelectionChanged(&view, &view);
  EXPECT_EQ(grid->ComposeStyleRowCol(2, 2).GetInterior(), 0xE0FFE0u);
  // A fill that is not a plain colour gives white.
  EXPECT_EQ(grid->ComposeStyleRowCol(3, 2).GetInterior(), 0xFFFFFFu);
  EXPECT_EQ(grid->ComposeStyleRowCol(4, 3).GetInterior(), 0xE0FFE0u);
  // The style's grid lines edge the labels and the values.
  for (const ROWCOL row : {CIdxCtl::kLabelRow, ROWCOL(2)})
    for (const GXBorderType side : {gxBorderRight, gxBorderBottom}) EXPECT_EQ(grid->ComposeStyleRowCol(row, 2).GetBorders(side).lopnWidth, 1);
  // One stored width: no column is fitted; the others keep their inch.
  EXPECT_EQ(grid->GetColWidth(2), 192);
  EXPECT_EQ(grid->GetColWidth(3), 96);
  // A width the user drags is stored in points as the host's step; the icon column and widths
  // under 3 pixels are refused.
  EXPECT_FALSE(grid->OnTrackColWidthMove(CIdxCtl::kIconCol, 40));
  EXPECT_FALSE(grid->OnTrackColWidthMove(3, 2));
  grid->SetColWidth(3, 3, 48);
  grid->OnEndTracking(3, GX_VERTLINE);
  EXPECT_EQ(app.widths, std::vector<LONG>{36});
}

TEST_F(DirectoryPanelTest, LabelClicksSortUpThenDownAndPersonsWithoutAValueStayLast) {
  MakePanel(CIdxCtl::AllRecords);
  // Two persons with a phone; every other one has none.
  ASSERT_GE(grid->GetRowCount(), 4u);
  XChPerson* a = grid->PersonAt(2);
  XChPerson* b = grid->PersonAt(3);
  Assign(a, phone.get(), u"200");
  Assign(b, phone.get(), u"100");
  const ROWCOL phoneCol = 4;
  const auto firstTwo = [&] { return std::vector<std::u16string>{Column(phoneCol)[0], Column(phoneCol)[1]}; };
  grid->userHitLabel(phoneCol, 0);
  EXPECT_EQ(firstTwo(), (std::vector<std::u16string>{u"100", u"200"}));
  bool ascending = false;
  EXPECT_TRUE(grid->needMarkSort(phoneCol, ascending) && ascending);
  grid->userHitLabel(phoneCol, 0);
  EXPECT_EQ(firstTwo(), (std::vector<std::u16string>{u"200", u"100"}));
  EXPECT_TRUE(grid->needMarkSort(phoneCol, ascending) && !ascending);
  // Only the sorted label makes room for its mark.
  EXPECT_GT(grid->GetCellTextRect(1, phoneCol, CRect(0, 0, 100, 20)).left, 0);
  EXPECT_EQ(grid->GetCellTextRect(1, 2, CRect(0, 0, 100, 20)).left, 0);
  EXPECT_EQ(grid->GetCellTextRect(2, phoneCol, CRect(0, 0, 100, 20)).left, 0);
  EXPECT_EQ(Column(phoneCol).back(), u"");
  // Another label starts again upwards.
  grid->userHitLabel(2, 0);
  EXPECT_TRUE(grid->needMarkSort(2, ascending) && ascending);
  EXPECT_FALSE(grid->needMarkSort(phoneCol, ascending));
  const std::vector<std::u16string> names = Column(2);
  // A Shift-click selects the column and keeps the order.
  grid->userHitLabel(3, MK_SHIFT);
  EXPECT_EQ(Column(2), names);
  EXPECT_EQ(grid->GetSelection(), CGXRange(2, 3, grid->GetRowCount(), 3));
}

TEST_F(DirectoryPanelTest, LabelsSharedByColumnsAreNumberedForTheSortDialog) {
  EXPECT_EQ(CIdxCtl::UniqueColumnNames({u"Name", u"Title", u"Phone", u"Name"}),
            (std::vector<CString>{u"Name(0)", u"Title", u"Phone", u"Name(3)"}));
  // A numbered name that meets another label is numbered again.
  EXPECT_EQ(CIdxCtl::UniqueColumnNames({u"A", u"A(0)", u"A"}), (std::vector<CString>{u"A(0)(0)", u"A(0)", u"A(2)"}));
}

TEST_F(DirectoryPanelTest, EditedTextsAreStoredAsTheFieldsValues) {
  MakePanel(CIdxCtl::Orphans);
  XChPerson* zoe = orphans[0].get();
  XVariant pay;
  pay.SetMoney(LONGLONG(12500) * 10000);
  Assign(zoe, salary.get(), pay);
  const ROWCOL row = RowOf(zoe);
  const auto store = [&](ROWCOL col, const WCHAR* text) {
    const CGXStyle typed = CGXStyle().SetValue(text);
    return grid->StoreStyleRowCol(row, col, &typed, gxOverride);
  };
  // Text escapes become characters.
  EXPECT_TRUE(store(4, u"a\\tb"));
  EXPECT_EQ(std::u16string(app.changes.back().GetText()), u"a\tb");
  EXPECT_TRUE(store(4, u"a\\qb"));
  EXPECT_EQ(std::u16string(app.changes.back().GetText()), u"a\\qb");
  // Money that does not parse keeps the value; an empty text removes it.
  EXPECT_FALSE(store(5, u"abc"));
  EXPECT_EQ(Value(zoe, salary.get()).GetMoney(), LONGLONG(12500) * 10000);
  EXPECT_TRUE(store(5, u""));
  EXPECT_TRUE(Value(zoe, salary.get()).IsEmpty());
  // A date whose format has no year is edited with one.
  EXPECT_TRUE(store(6, u"3/4/2021"));
  const CString shown = grid->GetValueRowCol(row, 6);
  EXPECT_EQ(DirText(shown).find(u"2021"), std::u16string::npos);
  EXPECT_NE(DirText(grid->EditingTextOf(row, 6, shown)).find(u"2021"), std::u16string::npos);
}

TEST_F(DirectoryPanelTest, DownOnTheLastRowAddsAPersonOnlyWhereUnassignedOnesShow) {
  MakePanel(CIdxCtl::EntireChart);
  const ROWCOL rows = grid->GetRowCount();
  grid->SetCurrentCell(rows, 2);
  grid->OnGridKeyDown(VK_DOWN, 1, 0);
  EXPECT_EQ(grid->GetRowCount(), rows);
  panel->setChoice(CIdxCtl::Orphans);
  grid->SetCurrentCell(grid->GetRowCount(), 2);
  grid->OnGridKeyDown(VK_DOWN, 1, 0);
  // The host's change notice appends the new person; the editor opens on it.
  EXPECT_EQ(grid->GetRowCount(), 4u);
  ROWCOL row = 0, col = 0;
  grid->GetCurrentCell(&row, &col);
  EXPECT_EQ(row, 4u);
  EXPECT_TRUE(grid->IsEditing());
}

TEST_F(DirectoryPanelTest, OnlyAnUnassignedRowGivesADragRecordThatItsPanelAlone) {
  MakePanel(CIdxCtl::AllRecords);
  const std::vector<BYTE> record = grid->DragRecord(RowOf(orphans[1].get()));
  ASSERT_EQ(record.size(), 12u);
  CPersonsPalette::TPersonCfInfo info;
  ASSERT_TRUE(info.serialize(record));
  XPtr<XChPerson> found;
  ASSERT_TRUE(info.findPerson(panel, &found));
  EXPECT_EQ(found.get(), orphans[1].get());
  EXPECT_TRUE(grid->DragRecord(RowOf(*ChartPersons(chart.get()).begin())).empty());
  // The drag carries that record alone, and the chart window's drop finds the person in the hub.
  COleDataSource source;
  EXPECT_FALSE(grid->OnDndCacheGlobalData(source, RowOf(*ChartPersons(chart.get()).begin()), 2));
  ASSERT_TRUE(grid->OnDndCacheGlobalData(source, RowOf(orphans[1].get()), 2));
  ASSERT_EQ(source.GetFormats().size(), 1u);
  EXPECT_EQ(source.GetFormats().begin()->first, CPersonsPalette::s_fnGetUnassgndPersonsFmt());
  EXPECT_EQ(source.GetFormats().begin()->second, record);
  CPanelPersonRecord dropped{info.stamp, 0, uint64_t(info.id)};
  XPtr<XChPerson> viaHub;
  ASSERT_EQ(app.getPersonsPalette(), static_cast<IPanelPersonFinder*>(panel));
  EXPECT_TRUE(app.getPersonsPalette()->findPerson(dropped, &viaHub));
  EXPECT_EQ(viaHub.get(), orphans[1].get());
  // Another size is refused; a record of another panel finds nothing.
  EXPECT_FALSE(info.serialize(std::vector<BYTE>(13)));
  CPersonsPalette::TPersonCfInfo other = info;
  other.stamp ^= 1;
  XPtr<XChPerson> none;
  EXPECT_FALSE(other.findPerson(panel, &none));
}

TEST_F(DirectoryPanelTest, CopyForExcelTakesTheTableOrTheBlockUnderTheLabels) {
  MakePanel(CIdxCtl::Orphans);
  Assign(orphans[0].get(), phone.get(), u"555");
  grid->SetCurrentCell(2, 2);
  ASSERT_TRUE(grid->copyForXL());
  const std::u16string whole = ClipboardText();
  EXPECT_EQ(whole.substr(0, whole.find(u'\n')), u"Name\tTitle\tPhone\tSalary\tStart\r");
  EXPECT_EQ(std::ranges::count(whole, u'\n'), 3);
  grid->SetSelection(CGXRange(2, 2, 3, 4));
  ASSERT_TRUE(grid->copyForXL());
  EXPECT_EQ(ClipboardText(), u"Name\tTitle\tPhone\r\nZoe Unplaced\t\t555\r\nAdam Unplaced\t\t\r\n");
  std::list<CAdvExportExcelInfo> listed;
  grid->PrepareAdvExportExcelInfo(listed);
  const std::vector<CAdvExportExcelInfo> info(listed.begin(), listed.end());
  ASSERT_EQ(info.size(), 10u);
  EXPECT_EQ(info[0].row, 0);
  EXPECT_EQ(info[5].row, -1);
  EXPECT_EQ(info[8].kind, int(eftMoney));
}

}  // namespace

namespace {

TEST_F(DirectoryPanelTest, DeleteHandsTheSelectedPersonsToTheHost) {
  MakePanel(CIdxCtl::Orphans);
  grid->SetCurrentCell(RowOf(orphans[1].get()), 2);
  grid->OnGridKeyDown(VK_DELETE, 1, 0);
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  ASSERT_EQ(app.deleted.size(), 1u);
  EXPECT_EQ(app.deleted.front().get(), orphans[1].get());
  EXPECT_FALSE(app.deletedOrphans);
}

}  // namespace

namespace {

TEST_F(DirectoryPanelTest, ChoosingADirectoryWithoutAChartViewKeepsTheProjectAndItsPersons) {
  MakePanel(CIdxCtl::Orphans);
  app.active = nullptr;
  app.withEdit = false;
  // An empty list would be refilled from the chart view; there is none.
  grid->populateAllPersons(nullptr, CIdxCtl::eaAll);
  panel->setCurSelIndex(0);
  EXPECT_EQ(panel->getXProject(), project.get());
  EXPECT_TRUE(panel->hasCurrentDirectory());
  EXPECT_EQ(grid->GetRowCount(), 1u);
  app.active = &view;
}

}  // namespace

namespace {

TEST_F(DirectoryPanelTest, GoToUrlOpensTheLinkOfACellOfALinkColumn) {
  LinkZoesPhone();
  MakePanel(CIdxCtl::Orphans);
  std::vector<std::u16string> opened;
  CDesktopOpenerScript desktop([&](const CString& path) {
    opened.emplace_back(path.GetString());
    return TRUE;
  });
  // A cell of the column without a link opens nothing.
  grid->SetSelection(CGXRange(RowOf(orphans[1].get()), 4));
  grid->SetCurrentCell(RowOf(orphans[1].get()), 4);
  panel->SendMessage(WM_COMMAND, CPersonsPalette::ID_GO_URL, 0);
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  EXPECT_TRUE(opened.empty());
  grid->SetSelection(CGXRange(RowOf(orphans[0].get()), 4));
  grid->SetCurrentCell(RowOf(orphans[0].get()), 4);
  ASSERT_TRUE(panel->IsCommandEnabled(CPersonsPalette::ID_GO_URL));
  panel->SendMessage(WM_COMMAND, CPersonsPalette::ID_GO_URL, 0);
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  EXPECT_EQ(opened, std::vector<std::u16string>{u"http://example.org/zoe"});
}

// Edit Hyperlink is offered on a link column only and hands the host the person's value there.
TEST_F(DirectoryPanelTest, EditHyperlinkHandsTheHostThePersonsValueOfALinkCell) {
  LinkZoesPhone();
  MakePanel(CIdxCtl::Orphans);
  const ROWCOL zoe = RowOf(orphans[0].get());
  grid->SetCurrentCell(zoe, 3);
  EXPECT_FALSE(panel->IsCommandEnabled(CPersonsPalette::ID_EDIT_LINK)) << "Title shows no links";
  panel->SendMessage(WM_COMMAND, CPersonsPalette::ID_EDIT_LINK, 0);
  EXPECT_TRUE(app.linked.empty());
  grid->SetSelection(CGXRange(zoe, 4));
  grid->SetCurrentCell(zoe, 4);
  ASSERT_TRUE(panel->IsCommandEnabled(CPersonsPalette::ID_EDIT_LINK));
  panel->SendMessage(WM_COMMAND, CPersonsPalette::ID_EDIT_LINK, 0);
  ASSERT_EQ(app.linked.size(), 1u);
  XPtr<XChPerson> owner;
  app.linked[0]->GetPerson(&owner);
  EXPECT_EQ(owner.get(), orphans[0].get());
  EXPECT_EQ(app.linked[0]->GetId(), phone->GetId());
  EXPECT_FALSE(grid->GetSelection().IsValid());
}

}  // namespace

namespace {

void SetDirectoryPrinter(bool present) {
  TSysData::SetDefaultPrinterProbe(present ? +[] { return true; } : +[] { return false; });
  TSysData::GetSigletonSysData().updatePrinterExisting();
}

// The directory prints its rows, and its preview's Print prints the directory, not the chart.
TEST_F(DirectoryPanelTest, ThePrintedDirectoryShowsItsRowsAndThePreviewPrintsIt) {
  SetDirectoryPrinter(true);
  MakePanel(CIdxCtl::Orphans);
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("zt-directory-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::filesystem::path pdf = folder / "directory.pdf";
  CDevNames names;
  names.driver = u"CUPS";
  names.device = u"PDF";
  names.output = AfxFileOutput(FromUtf8(pdf.string()));
  CPrinterDC dc(names, CDevMode(u"PDF"));
  ASSERT_TRUE(dc.IsValid());
  ASSERT_TRUE(grid->PrintTo(dc));
  std::string text;
  if (FILE* pipe = ::popen(("pdftotext -layout '" + pdf.string() + "' -").c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    ::pclose(pipe);
  }
  std::filesystem::remove_all(folder);
  for (const char* shown : {"Name", "Zoe Unplaced", "Adam Unplaced"}) EXPECT_NE(text.find(shown), std::string::npos) << shown << text;

  ASSERT_TRUE(panel->IsCommandEnabled(CPersonsPalette::ID_PREVIEW));
  panel->SendMessage(WM_COMMAND, CPersonsPalette::ID_PREVIEW, 0);
  QApplication::processEvents();
  CZTPrintPreview* preview = grid->GetPreview();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(app.getIPrintFromPreviewOwner(), static_cast<IPrintFromPreviewOwner*>(grid));
  preview->OnCommand(ID_PREVIEW_CLOSE, 0);
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  EXPECT_EQ(grid->GetPreview(), nullptr);
  EXPECT_EQ(app.getIPrintFromPreviewOwner(), nullptr);
  TSysData::SetDefaultPrinterProbe(nullptr);
  TSysData::GetSigletonSysData().updatePrinterExisting();
}

}  // namespace

namespace {

// One cell sends the whole directory under its labels into a workbook the desktop opens.
TEST_F(DirectoryPanelTest, SendToExcelPutsTheLabelsAndRowsIntoAWorkbook) {
  MakePanel(CIdxCtl::Orphans);
  Assign(orphans[0].get(), phone.get(), u"555");
  const std::filesystem::path cache = std::filesystem::temp_directory_path() / ("zt-directory-excel-" + std::to_string(::getpid()));
  setenv("XDG_CACHE_HOME", cache.c_str(), 1);
  std::vector<std::string> opened;
  CDesktopOpenerScript opener([&](const CString& path) {
    opened.push_back(ToUtf8(std::u16string_view(path.GetString())));
    return TRUE;
  });
  grid->SetCurrentCell(2, 2);
  ASSERT_TRUE(panel->IsCommandEnabled(CPersonsPalette::ID_SEND_TO_EXCEL));
  panel->SendMessage(WM_COMMAND, CPersonsPalette::ID_SEND_TO_EXCEL, 0);
  unsetenv("XDG_CACHE_HOME");
  ASSERT_EQ(opened.size(), 1u);
  std::string error;
  xls::CSheetCells cells;
  const std::unique_ptr<xls::CWorkbook> book = xls::OpenWorkbook(opened[0], error);
  ASSERT_TRUE(book && book->ReadSheet(0, cells, error)) << error;
  EXPECT_EQ(cells.rowCount, 3);
  const auto text = [&](int row, int col) {
    const auto* cell = cells.Find(row, col);
    return cell ? cell->text : std::u16string();
  };
  EXPECT_EQ(text(0, 0), u"Name");
  EXPECT_EQ(text(0, 2), u"Phone");
  EXPECT_EQ(text(1, 0), u"Zoe Unplaced");
  EXPECT_EQ(text(1, 2), u"555");
  std::filesystem::remove_all(cache);
}

}  // namespace

namespace {

TEST_F(DirectoryPanelTest, KeysKeepTheCurrentCellOnThePersons) {
  MakePanel(CIdxCtl::Orphans);
  struct Case {
    ROWCOL row, col;
    UINT key, flags;
    ROWCOL wantRow, wantCol;
  };
  const ROWCOL last = 6;
  for (const Case& c : {Case{1, 3, VK_RETURN, 0, 2, 3}, Case{1, 4, VK_DOWN, 0, 2, 4}, Case{2, last, VK_TAB, 0, 3, 2},
                        Case{3, 2, VK_TAB, MK_SHIFT, 2, last}}) {
    grid->SetCurrentCell(c.row, c.col);
    grid->OnGridKeyDown(c.key, 1, c.flags);
    ROWCOL row = 0, col = 0;
    grid->GetCurrentCell(&row, &col);
    EXPECT_EQ(std::make_pair(row, col), std::make_pair(c.wantRow, c.wantCol)) << c.row << "," << c.col << " key " << c.key;
  }
}

}  // namespace

namespace {

TEST_F(DirectoryPanelTest, TheAmountCellAdmitsOnlyNumbersOfItsDecimals) {
  MakePanel();
  CIdxAmountCtl amount(grid);
  amount.setDecSep(u'.');
  EXPECT_EQ(DirText(amount.setVal(12.3456, 2, u".")), u"12.35");
  struct Case {
    const char16_t* text;
    bool valid;
  };
  for (const Case& c : {Case{u"12.34", true}, Case{u"12.345", false}, Case{u"-12", true}, Case{u"1-2", false},
                        Case{u"--1", false}, Case{u"1.2.3", false}, Case{u"12a", false}, Case{u"", true}})
    EXPECT_EQ(bool(amount.ValidateString(c.text)), c.valid) << ToUtf8(std::u16string_view(c.text));
  // A cell without negative numbers refuses the minus.
  CGXStyle unsignedCell;
  CIdxAmountCtl::s_fnSetUnSignVal(unsignedCell);
  grid->StoreStyleRowCol(2, 2, &unsignedCell, gxOverride);
  amount.Init(2, 2);
  EXPECT_FALSE(amount.ValidateString(u"-1"));
  EXPECT_EQ(DirText(amount.StoredText(u"1.239")), u"1.239");
}

}  // namespace

namespace {

// A viewer's toolbar has no editing buttons and DisablePrint hides its printing; the editing
// program keeps both. The hide list hides the same buttons in both.
TEST_F(DirectoryPanelTest, TheHostKindDecidesTheToolbarAndDisablePrint) {
  const auto hidden = [&](UINT id) {
    CZTToolBarBase* bar = panel->GetToolBar();
    const int index = bar->CommandToIndex(id);
    return index < 0 ? std::optional<bool>() : std::optional<bool>((bar->GetButtonStyle(index) & TBBS_HIDDEN) != 0);
  };
  for (const int kind : {0, 2}) {
    app.kind = kind;
    MakePanel();
    EXPECT_EQ(hidden(CPersonsPalette::ID_NEW_PERSON).has_value(), kind == 0) << kind;
    EXPECT_EQ(hidden(CPersonsPalette::ID_SORT), std::optional<bool>(true)) << kind;
    panel->DisablePrint();
    EXPECT_EQ(hidden(CPersonsPalette::ID_PRINT), std::optional<bool>(kind != 0)) << kind;
    panel->DisableSendToExcel();
    EXPECT_EQ(hidden(CPersonsPalette::ID_SEND_TO_EXCEL), std::optional<bool>(true)) << kind;
    EXPECT_FALSE(panel->IsCommandEnabled(CPersonsPalette::ID_SEND_TO_EXCEL)) << kind;
    panel->DestroyWindow();
    panel = nullptr;
  }
}

}  // namespace

namespace {

// A hidden panel leaves the chart's clicks alone and fills when it shows.
TEST_F(DirectoryPanelTest, AHiddenPanelFillsWhenItShows) {
  MakePanel(CIdxCtl::EntireChart);
  const ROWCOL rows = grid->GetRowCount();
  panel->ShowWindow(SW_HIDE);
  grid->populateAllPersons(nullptr, CIdxCtl::eaAll);
  panel->OnSelectionChanged(&view, &view);
  EXPECT_EQ(grid->GetRowCount(), 1u);
  panel->ShowWindow(SW_SHOW);
  panel->OnAfterHideShow(true);
  EXPECT_EQ(grid->GetRowCount(), rows);
}

}  // namespace

namespace {

// A double click on the icon of the one selected assigned person selects that person's box in
// the chart; on an unassigned person it does nothing special. The icon of the one selected
// unassigned person shows the drag cursor, in the editing program only.
TEST_F(DirectoryPanelTest, TheIconNavigatesToAnAssignedPersonAndShowsTheDragCursorOverAnUnassignedOne) {
  MakePanel(CIdxCtl::EntireChart);
  CZTSelection* selection = view.GetSelection();
  ASSERT_NE(selection, nullptr);
  XChPerson* placed = grid->PersonAt(CIdxCtl::kFirstRow);
  ASSERT_TRUE(placed && !grid->isOrphan(placed));
  grid->SetCurrentCell(CIdxCtl::kFirstRow, CIdxCtl::kIconCol);
  EXPECT_TRUE(grid->OnLButtonDblClkRowCol(CIdxCtl::kFirstRow, CIdxCtl::kIconCol, 0, CPoint()));
  EXPECT_EQ(selection->GetCount(), 1);
  EXPECT_EQ(grid->PersonAt(CIdxCtl::kFirstRow), placed);
  EXPECT_EQ(grid->GetSelection(), CGXRange(CIdxCtl::kFirstRow, CIdxCtl::kIconCol, CIdxCtl::kFirstRow, grid->GetColCount()));

  panel->setChoice(CIdxCtl::Orphans);
  panel->OnSelectionChanged(&view, &view);
  const int before = selection->GetCount();
  grid->SetSelection(CGXRange());
  grid->SetCurrentCell(CIdxCtl::kFirstRow, CIdxCtl::kIconCol);
  EXPECT_FALSE(grid->OnLButtonDblClkRowCol(CIdxCtl::kFirstRow, CIdxCtl::kIconCol, 0, CPoint()));
  EXPECT_EQ(selection->GetCount(), before);

  const auto cursorOver = [&](ROWCOL row, ROWCOL col) {
    return grid->OnGridCursor(grid->CalcRectFromRowCol(row, col, row, col).CenterPoint(), GX_CELLHIT);
  };
  EXPECT_NE(cursorOver(CIdxCtl::kFirstRow, CIdxCtl::kIconCol), nullptr);
  EXPECT_EQ(cursorOver(CIdxCtl::kFirstRow + 1, CIdxCtl::kIconCol), nullptr);  // not selected
  EXPECT_EQ(cursorOver(CIdxCtl::kFirstRow, CIdxCtl::kFirstCol), nullptr);     // not the icon
  app.kind = 2;
  EXPECT_EQ(cursorOver(CIdxCtl::kFirstRow, CIdxCtl::kIconCol), nullptr);
}

// Scrolled to the last person, the labels and the icons are where they were; a press on an icon
// selects that person's whole row.
TEST_F(DirectoryPanelTest, TheLabelsAndIconsStayAndAnIconSelectsItsPersonsRow) {
  MakePanel(CIdxCtl::EntireChart);
  panel->MoveWindow(CRect(0, 300, 400, 460));
  QApplication::processEvents();
  const ROWCOL last = grid->GetRowCount();
  const CRect label = grid->CalcRectFromRowCol(CIdxCtl::kLabelRow, CIdxCtl::kFirstCol, CIdxCtl::kLabelRow, CIdxCtl::kFirstCol);
  const CRect icon = grid->CalcRectFromRowCol(last, CIdxCtl::kIconCol, last, CIdxCtl::kIconCol);
  grid->SetCurrentCell(last, grid->GetColCount());
  const CRect scrolled = grid->CalcRectFromRowCol(last, CIdxCtl::kIconCol, last, CIdxCtl::kIconCol);
  ASSERT_LT(scrolled.top, icon.top) << "the persons do not fill more than the panel";
  EXPECT_EQ(grid->CalcRectFromRowCol(CIdxCtl::kLabelRow, CIdxCtl::kFirstCol, CIdxCtl::kLabelRow, CIdxCtl::kFirstCol).top, label.top);
  EXPECT_EQ(scrolled.left, icon.left);
  const CRect current = grid->CalcRectFromRowCol(last, grid->GetColCount(), last, grid->GetColCount());
  EXPECT_GE(current.top, label.bottom) << "the current cell shows below the labels";
  const ROWCOL row = last - 1;
  Mouse(QEvent::MouseButtonPress, InViewport(row, CIdxCtl::kIconCol));
  Mouse(QEvent::MouseButtonRelease, InViewport(row, CIdxCtl::kIconCol));
  EXPECT_EQ(grid->GetSelectedRanges(), std::vector<CGXRange>{CGXRange(row, CIdxCtl::kIconCol, row, grid->GetColCount())});
  EXPECT_EQ(panel->selectedRows(), std::vector<ROWCOL>{row});
}

// Only a selected unassigned person's row has an edge to drag from, and only in the editing program.
TEST_F(DirectoryPanelTest, OnlyAnUnassignedPersonsSelectionHasAnEdgeToDragFrom) {
  const auto edgeOf = [&](XChPerson* person) {
    const ROWCOL row = RowOf(person);
    EXPECT_NE(row, 0u);
    grid->SetSelection(CGXRange(row, CIdxCtl::kIconCol, row, grid->GetColCount()));
    const CRect cell = grid->CalcRectFromRowCol(row, CIdxCtl::kFirstCol + 1, row, CIdxCtl::kFirstCol + 1);
    return grid->HitTest(CPoint(cell.CenterPoint().x, cell.top + 5), nullptr, nullptr);
  };
  XChPerson* placed = *ChartPersons(chart.get()).begin();
  for (int kind : {0, 2}) {
    app.kind = kind;
    MakePanel(CIdxCtl::AllRecords);
    EXPECT_EQ(edgeOf(orphans[0].get()), kind == 0 ? GX_SELEDGEHIT : GX_CELLHIT) << kind;
    EXPECT_EQ(edgeOf(placed), GX_CELLHIT) << kind;
    panel->DestroyWindow();
    panel = nullptr;
  }
}

// A picture column shows each person's picture in its cell, over nothing for a person without.
TEST_F(DirectoryPanelTest, APictureCellShowsThePersonsPicture) {
  XPtr<XChFieldDef> photo = NewField(u"Photo", efsPicture);
  XPtr<XChIndex> photos = NewDirectory(u"Photos", {name.get(), photo.get()});
  project->ExecuteCommand(XCommand(kLinkCode, photos.get(), chart.get()));
  // The photo column an inch wide, as the user made it.
  XPtr<XIterator> items;
  photos->EnumItems(&items);
  XPtr<vlx::XObj> item;
  ASSERT_TRUE(items->GetNext(&item) && items->GetNext(&item));
  XPtr<XProperty> width;
  XCreateProp(&width, XP_INDEX_ITEM);
  auto& stored = dynamic_cast<CIndexItemStyle&>(*width);
  stored.param = 72;
  stored.members = CIndexItemStyle::M_PARAM;
  width->SetMembers(stored.members);
  project->ExecuteCommand(XCommand(width.get(), item.get()));
  QImage red(12, 16, QImage::Format_RGB32);
  red.fill(Qt::red);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  red.save(&buffer, "PNG");
  constexpr LONG kPngPicture = 3;
  XPtr<vlxpu::IPUPicture> picture;
  ASSERT_TRUE(project->CreatePictureFromData(&picture, kPngPicture, DWORD(png.size()), png.data(), 0));
  XVariant held;
  held.SetObject(picture.get());
  Assign(orphans[0].get(), photo.get(), held);
  MakePanel(CIdxCtl::Orphans);
  ASSERT_EQ(grid->getIdxColumn(CIdxCtl::kFirstCol + 1)->fieldDef.get(), photo.get());
  const QImage shown = Viewport()->grab().toImage();
  const auto redIn = [&](XChPerson* person) {
    const ROWCOL row = RowOf(person);
    const CRect cell = grid->CalcRectFromRowCol(row, CIdxCtl::kFirstCol + 1, row, CIdxCtl::kFirstCol + 1);
    int count = 0;
    for (int y = cell.top; y < cell.bottom; ++y)
      for (int x = cell.left; x < cell.right; ++x) {
        const QPoint at = Viewport()->mapFrom(grid->GetSafeHwnd(), QPoint(x, y));
        if (shown.rect().contains(at) && shown.pixel(at) == qRgb(255, 0, 0)) ++count;
      }
    return count;
  };
  EXPECT_GT(redIn(orphans[0].get()), 20);
  EXPECT_EQ(redIn(orphans[1].get()), 0);
}

// A directory of one column fills the width beside the icons, also when the panel grows.
TEST_F(DirectoryPanelTest, ADirectoryOfOneColumnFillsTheWidthBesideTheIcons) {
  XPtr<XChIndex> names = NewDirectory(u"Names", {name.get()});
  project->ExecuteCommand(XCommand(kLinkCode, names.get(), chart.get()));
  MakePanel(CIdxCtl::Orphans);
  for (int width : {900, 1200}) {
    panel->MoveWindow(CRect(0, 300, width, 700));
    QApplication::processEvents();
    CRect client;
    grid->GetClientRect(&client);
    EXPECT_EQ(grid->GetColWidth(CIdxCtl::kFirstCol), client.Width() - CIdxCtl::kIconWidth - 1) << width;
  }
}

// A fitted label column keeps room for the sort mark: sorted, its label still fits beside it.
TEST_F(DirectoryPanelTest, AFittedLabelKeepsRoomForTheSortMark) {
  MakePanel(CIdxCtl::Orphans);
  const ROWCOL salaryCol = 5;
  ASSERT_EQ(DirText(grid->GetValueRowCol(CIdxCtl::kLabelRow, salaryCol)), u"Salary");
  grid->userHitLabel(salaryCol, 0);
  const CRect cell = grid->CalcRectFromRowCol(CIdxCtl::kLabelRow, salaryCol, CIdxCtl::kLabelRow, salaryCol);
  const CRect text = grid->GetCellTextRect(CIdxCtl::kLabelRow, salaryCol, cell);
  ASSERT_GT(text.left, cell.left) << "the mark is shown";
  QImage surface(1, 1, QImage::Format_ARGB32);
  CPainterDevice device(&surface, 96, 96);
  CDC dc(&device);
  const LOGFONT face = grid->ComposeStyleRowCol(CIdxCtl::kLabelRow, salaryCol).GetPixelFont();
  CFont font;
  font.CreateFontIndirect(&face);
  CFont* old = dc.SelectObject(&font);
  EXPECT_GE(text.Width(), dc.GetTextExtent(u"Salary", 6).cx);
  dc.SelectObject(old);
}

// Where a picture goes in its cell: a square by the column's alignment, or the whole cell.
TEST(DirectoryPictureCell, APictureTakesASquareByItsAlignmentOrTheWholeCell) {
  const struct {
    CRect inner;
    DWORD placement;
    CRect placed;
  } cases[] = {
      {{0, 0, 40, 20}, 0, {0, 0, 20, 20}},          {{0, 0, 40, 20}, 0x2, {20, 0, 40, 20}},
      {{0, 0, 40, 20}, 0x6, {10, 0, 30, 20}},       {{0, 0, 40, 20}, 0x106, {0, 0, 40, 20}},
      {{10, 5, 30, 45}, 0x6, {10, 5, 30, 45}},
  };
  for (const auto& c : cases) {
    CPictureStyle style;
    style.placement = c.placement;
    EXPECT_EQ(CIdxCtl::PictureRect(c.inner, style), c.placed) << c.placement << " in " << c.inner.Width() << "x" << c.inner.Height();
  }
}

// A box editor that will not close keeps a click from the panel; one that closes lets it through.
class CStubbornEditor : public IZTEditor {
public:
  bool OnActivateEditor(XChartApp*) override { return true; }
  bool OnDeActivateEditor(XChartApp*) override { return closes; }
  bool IsActiveEditor() const override { return true; }
  bool CanCloseEditor() override { return closes; }
  bool ElementChanging(vlx::XObj*, EReason) override { return true; }
  bool closes = false;
};

TEST_F(DirectoryPanelTest, AClickOnTheGridWaitsForTheBoxEditorToClose) {
  MakePanel(CIdxCtl::Orphans);
  CStubbornEditor editor;
  ASSERT_EQ(app.ActivateNewZTEditor(&editor), &editor);
  EXPECT_EQ(grid->SendMessage(WM_MOUSEACTIVATE, 0, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)), MA_NOACTIVATEANDEAT);
  EXPECT_EQ(app.GetActiveZTEditor(), &editor);
  // A real press and release on another row leave the current cell.
  grid->SetCurrentCell(CIdxCtl::kFirstRow, CIdxCtl::kFirstCol);
  ASSERT_NE(Viewport(), nullptr);
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) Mouse(type, InViewport(3, 2));
  ROWCOL row = 0, col = 0;
  grid->GetCurrentCell(&row, &col);
  EXPECT_EQ(std::make_pair(row, col), std::make_pair(CIdxCtl::kFirstRow, CIdxCtl::kFirstCol));
  editor.closes = true;
  EXPECT_EQ(grid->SendMessage(WM_MOUSEACTIVATE, 0, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)), MA_ACTIVATE);
  EXPECT_EQ(app.GetActiveZTEditor(), nullptr);
}

}  // namespace

namespace {

// A press on a link and its release on the same cell open the link and start no editing; a
// release on another cell opens nothing. Space opens the link of the current cell; elsewhere it
// starts editing as any key does. The cursor over the link is the link cursor.
TEST_F(DirectoryPanelTest, ClicksAndSpaceOnALinkOpenItAndEditNothing) {
  LinkZoesPhone();
  MakePanel(CIdxCtl::Orphans);
  const ROWCOL zoe = RowOf(orphans[0].get()), adam = RowOf(orphans[1].get());
  const ROWCOL phoneCol = 4;
  std::vector<std::u16string> opened;
  CDesktopOpenerScript desktop([&](const CString& path) {
    opened.emplace_back(path.GetString());
    return TRUE;
  });
  struct Case {
    const char* what;
    ROWCOL pressRow, releaseRow;
    bool space, opens, edits;
  };
  for (const Case& c : {Case{"click on the link", zoe, zoe, false, true, false},
                        Case{"released on another cell", zoe, adam, false, false, false},
                        Case{"space on the link", zoe, 0, true, true, false},
                        Case{"space without a link", adam, 0, true, false, true}}) {
    opened.clear();
    grid->SetCurrentCell(c.pressRow, CIdxCtl::kFirstCol);
    if (c.space) {
      grid->SetCurrentCell(c.pressRow, phoneCol);
      QKeyEvent key(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
      QApplication::sendEvent(Viewport()->parentWidget(), &key);  // the table under its viewport
    } else {
      Mouse(QEvent::MouseButtonPress, InViewport(c.pressRow, phoneCol));
      Mouse(QEvent::MouseButtonRelease, InViewport(c.releaseRow, phoneCol));
    }
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.what;
    EXPECT_EQ(bool(grid->IsEditing()), c.edits) << c.what;
    grid->CancelEditing();
  }
  const CPoint onLink = grid->CalcRectFromRowCol(zoe, phoneCol, zoe, phoneCol).CenterPoint();
  const CPoint offLink = grid->CalcRectFromRowCol(adam, phoneCol, adam, phoneCol).CenterPoint();
  EXPECT_NE(grid->OnGridCursor(onLink, GX_CELLHIT), nullptr);
  EXPECT_EQ(grid->OnGridCursor(offLink, GX_CELLHIT), nullptr);
}

}  // namespace

namespace {

// Rows chosen with Ctrl are deleted together, and the rows between them stay; copying several
// ranges is refused with a message and leaves the clipboard.
TEST_F(DirectoryPanelTest, SeveralSelectedRangesDeleteTheirPersonsAndRefuseACopy) {
  MakePanel(CIdxCtl::EntireChart);
  ASSERT_GE(grid->GetRowCount(), 4u);
  const ROWCOL cols = grid->GetColCount();
  grid->SetCurrentCell(2, 2);
  grid->SetSelectedRanges({CGXRange(2, 1, 2, cols), CGXRange(4, 1, 4, cols)});
  grid->OnGridKeyDown(VK_DELETE, 1, 0);
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  ASSERT_EQ(app.deleted.size(), 2u);
  EXPECT_EQ(app.deleted[0].get(), grid->PersonAt(2));
  EXPECT_EQ(app.deleted[1].get(), grid->PersonAt(4));
  QApplication::clipboard()->setText(QStringLiteral("kept"));
  std::vector<std::u16string> told;
  CMessageBoxScript answer([&](const MessageBoxRequest& box) { return told.emplace_back(box.text.GetString()), IDOK; });
  panel->SendMessage(WM_COMMAND, CPersonsPalette::ID_COPY, 0);
  EXPECT_EQ(told, std::vector<std::u16string>{u"That command cannot be used on multiple selections."});
  EXPECT_EQ(ClipboardText(), u"kept");
}

}  // namespace
