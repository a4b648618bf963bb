#pragma once
// The sample with a money field "Salary" on every person and two reports made through the
// project's commands: "By title" (grouped by Title, its count in the "Count" column, Name and
// Salary, group and report totals, grid lines and row colours) and "Relationship" (grouped by the
// relationship, Name and Title). The grid sits in a shown frame of its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NullHost.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "ZTChart/text/ReportWrap.h"
#include "ZTChart/elements/chart/IPrintDataHolder.h"
#include "ZTViewCtrl/ChartAppImpl.h"
#include "ZTViewCtrl/IReportManager.h"
#include "panels/reports/ReportCtrl.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PrinterRecords.h"
#include "platform/ui/WinApp.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProperty.h"

namespace report_test {

// The application and the grid's owner: commands run straight on the project and are recorded.
class CReportTestApp : public CWinApp, public CChartAppImpl, public CPrintDataHolder, public IXProject {
public:
  CReportTestApp() : CWinApp(u"ReportTest") {
    CPrintDataHolder::initInstance(this);
    CDevNames names;
    names.driver = u"CUPS";
    names.device = u"PDF";
    SetPrintData(CDevMode(u"PDF").ToBlock(), names.ToBlock());
  }
  ~CReportTestApp() override { CPrintDataHolder::exitInstance(); }
  int GetAppKind() override { return kind; }
  IPrintDataHolder* getPrintDataHolder() override { return this; }
  void DoCommand(XCommand& command, const WCHAR* undoText) override {
    steps.emplace_back(undoText ? undoText : u"");
    if (project) project->ExecuteCommand(command);
  }
  XChartApp* getXChartApp() override { return this; }

  int kind = 0;
  XProject* project = nullptr;
  std::vector<std::u16string> steps;
};

inline std::u16string NameOf(vlx::XObj* object) {
  auto* named = dynamic_cast<XObject*>(object);
  return named ? std::u16string(named->GetName().GetString()) : std::u16string();
}

class ReportFixture : public ::testing::Test {
public:
  void SetUp() override {
    ASSERT_EQ(XOpenProjectFile(&project, &host, u"" ZT_TESTDATA "/sample/sample.ztx", eflAny, ettNone), 0);
    app.project = project.get();
    name = FieldNamed(u"Name");
    title = FieldNamed(u"Title");
    ASSERT_TRUE(name && title);
    salary = NewMoneyField(u"Salary");
    project->ForEachPosition(
        [](XChPosition* box, void* context) {
          auto* found = static_cast<XPtr<XChart>*>(context);
          if (!*found) box->GetChart(&(*found));
        },
        &chart);
    ASSERT_TRUE(chart);
    ASSERT_TRUE(frame.Create(nullptr, u"Host", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 500), nullptr, 0));
    frame.ShowWindow(SW_SHOW);
    grid = std::make_unique<CReportCtrl>(nullptr, &app);
    ASSERT_TRUE(grid->Create(&frame, CRect(0, 0, 580, 480), 101));
    shown = grid.get();
  }
  void TearDown() override {
    grid.reset();
    frame.DestroyWindow();
  }

  XPtr<XChFieldDef> FieldNamed(const std::u16string& wanted) {
    XPtr<XIterator> all;
    project->EnumFieldDefs(&all);
    for (XPtr<vlx::XObj> next; all && all->GetNext(&next);)
      if (NameOf(next.get()) == wanted) return XPtr<XChFieldDef>(dynamic_cast<XChFieldDef*>(next.get()));
    return {};
  }
  // A person field of money; every person earns 1000 times the order it is met in.
  XPtr<XChFieldDef> NewMoneyField(const WCHAR* label) {
    XPtr<XChFieldDef> definition;
    EXPECT_GE(project->CreateFieldDef(&definition, -1), 0);
    XPtr<XProperty> property;
    XCreateProp(&property, XP_FIELD_DEF);
    auto& kind = dynamic_cast<CFieldDefStyle&>(*property);
    kind.members = CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER;
    kind.schema = efsMoney;
    kind.owner = efoPerson;
    property->SetMembers(kind.members);
    project->ExecuteCommand(XCommand(property.get(), definition.get()));
    project->ExecuteCommand(XCommand(label, static_cast<vlx::XObj*>(definition.get())));
    struct CPay {
      XProject* project;
      LONG id;
      LONGLONG next = 1000;
    } pay{project.get(), definition->GetId()};
    project->ForEachPosition(
        [](XChPosition* box, void* context) {
          auto* state = static_cast<CPay*>(context);
          XPtr<XChField> field;
          XPtr<XChFieldVal> value;
          if (!box->GetField(state->id, &field) || !field || !field->GetFieldVal(&value) || !value) return;
          XCommand assign(u"", static_cast<vlx::XObj*>(value.get()));
          assign.value.SetMoney(state->next * 10000);
          state->project->ExecuteCommand(assign);
          state->next += 1000;
        },
        &pay);
    return definition;
  }
  // A grouping level; count mode 0 none, 1 before the text, 2 in the "Count" column.
  XPtr<CRepGroupWrap> Group(XChFieldDef* field, DWORD count, std::vector<XChFieldDef*> totals = {}) {
    XPtr<CRepGroupWrap> group(new CRepGroupWrap(project.get(), field ? erftField : erftRelation));
    group->field = XPtr<XChFieldDef>(field);
    group->style.includeCount = count;
    for (XChFieldDef* total : totals) group->summaries[estTotals].Add(total);
    return group;
  }
  CRepSelWrap Column(XChFieldDef* field) {
    CRepSelWrap column;
    column.field = XPtr<XChFieldDef>(field);
    return column;
  }
  XPtr<XChReport> Save(CReportWrap& wrap) {
    wrap.Save(project.get());
    return XPtr<XChReport>(wrap.GetOriginalReport());
  }
  XPtr<XChReport> ByTitle() {
    CReportWrap wrap(project.get(), u"By title");
    wrap.style.showDetail = 1;
    wrap.style.showGrid = 1;
    wrap.groups.push_back(Group(title.get(), 2, {salary.get()}));
    wrap.detail->style.includeCount = 1;
    wrap.detail->summaries[estTotals].Add(salary.get());
    wrap.columns = {Column(name.get()), Column(salary.get())};
    wrap.setClrOdd(0xE0FFE0);
    wrap.setClrEven(0xFFE0E0);
    return Save(wrap);
  }
  XPtr<XChReport> ByRelationship() {
    CReportWrap wrap(project.get(), u"Relationship");
    wrap.style.showDetail = 1;
    wrap.groups.push_back(Group(nullptr, 0));
    wrap.columns = {Column(name.get()), Column(title.get())};
    return Save(wrap);
  }
  // The texts of the used rows from column 2 on.
  std::vector<std::vector<std::u16string>> Cells() {
    std::vector<std::vector<std::u16string>> rows;
    for (ROWCOL row = 1; row <= shown->GetRowCount(); ++row) {
      std::vector<std::u16string> texts;
      for (ROWCOL col = 2; col <= shown->GetColCount(); ++col) texts.emplace_back(shown->GetValueRowCol(row, col).GetString());
      rows.push_back(texts);
    }
    return rows;
  }
  // The first row whose column holds the text; 0 for none.
  ROWCOL RowOf(ROWCOL col, const std::u16string& text) {
    for (ROWCOL row = 1; row <= shown->GetRowCount(); ++row)
      if (std::u16string(shown->GetValueRowCol(row, col).GetString()) == text) return row;
    return 0;
  }
  void Fill(XChReport* report, CReportCtrl::EChoices choice = CReportCtrl::EChoices::EntireChart, CXARObjList* start = nullptr) {
    grid->SetReport(report);
    grid->SetDisplayChoice(choice);
    grid->FillReport(chart.get(), start);
  }

  CNullHost host;
  CReportTestApp app;
  XPtr<XProject> project;
  XPtr<XChFieldDef> name, title, salary;
  XPtr<XChart> chart;
  CFrameWnd frame;
  std::unique_ptr<CReportCtrl> grid;
  // The grid the helpers read.
  CReportCtrl* shown = nullptr;
};

}  // namespace report_test
