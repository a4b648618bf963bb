// The report grid over the sample: the rows, groups, counts and summaries a fill writes, their
// order, and the cells on screen and on the clipboard.
#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <cwctype>
#include <functional>
#include <optional>

#include "ReportFixture.h"
#include "panels/reports/PositionPredInt.h"
#include "platform/CString.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Printer.h"
#include "VLZtxx/records/CReportStyle.h"
#include "ZTChart/elements/content/CComparer.h"

namespace report_test {

using Rows = std::vector<std::vector<std::u16string>>;
using EChoices = CReportCtrl::EChoices;

class ReportCtrlTest : public ReportFixture {
protected:
  // The used texts of a row, without the empty ones at its end.
  std::vector<std::u16string> Row(ROWCOL row) {
    std::vector<std::u16string> texts = Cells()[row - 1];
    while (!texts.empty() && texts.back().empty()) texts.pop_back();
    return texts;
  }
  std::vector<std::u16string> Texts(ROWCOL col) {
    std::vector<std::u16string> texts;
    for (ROWCOL row = 1; row <= grid->GetRowCount(); ++row) texts.emplace_back(grid->GetValueRowCol(row, col).GetString());
    return texts;
  }
  int Count(ROWCOL col, const std::u16string& text) {
    const std::vector<std::u16string> texts = Texts(col);
    return int(std::count(texts.begin(), texts.end(), text));
  }
  XPtr<CXARObjList> BoxesNamed(std::vector<std::u16string> names) {
    XPtr<CXARObjList> list(new CXARObjList);
    for (const std::u16string& wanted : names) {
      struct CFind {
        LONG id;
        std::u16string name;
        XPtr<XChPosition> found;
      } find{name->GetId(), wanted, {}};
      project->ForEachPosition(
          [](XChPosition* box, void* context) {
            auto* state = static_cast<CFind*>(context);
            XPtr<XChFieldVal> value = ReportControl::RowFieldVal(box, state->id);
            XVariant text;
            if (!state->found && value && GetFieldValDisplayValue(value.get(), text, true) && text.GetText() == state->name)
              state->found = XPtr<XChPosition>(box);
          },
          &find);
      EXPECT_TRUE(find.found) << ToUtf8(wanted);
      if (find.found) list->Add(find.found.get());
    }
    return list;
  }
  std::string ClipboardHtml() {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    return data ? data->html().toStdString() : std::string();
  }
};

// One table of fills: what each report shows over the whole char
TEST_F(ReportCtrlTest, FillsWriteTheReportsColumnsAndRows) {
  struct Case {
    const char* what;
    std::function<XPtr<XChReport>()> make;
    EChoices choice;
    std::function<void()> check;
  };
  const std::vector<Case> cases = {
      {"no fields and no groups: only the empty text",
       [&] {
         CReportWrap wrap(project.get(), u"Empty");
         wrap.detail->style.includeCount = 1;
         return Save(wrap);
       },
       EChoices::EntireChart,
       [&] { EXPECT_EQ(Cells(), (Rows{{u"Report is empty"}})); }},
      {"one group without details and the report count",
       [&] {
         CReportWrap wrap(project.get(), u"Titles");
         wrap.style.showDetail = 0;
         wrap.groups.push_back(Group(title.get(), 0));
         wrap.detail->style.includeCount = 1;
         wrap.columns = {Column(name.get())};
         return Save(wrap);
       },
       EChoices::EntireChart,
       [&] {
         EXPECT_EQ(Row(1), (std::vector<std::u16string>{u"Title", u"Count"}));
         EXPECT_EQ(Count(2, u"Engineer"), 1);
         EXPECT_EQ(Row(RowOf(2, u"Engineer")), std::vector<std::u16string>{u"Engineer"}) << "no count of its own";
         EXPECT_EQ(RowOf(4, u"Tom Weber"), 0u) << "no detail rows";
         const ROWCOL total = RowOf(2, u"Total count: ");
         ASSERT_GT(total, 0u);
         EXPECT_EQ(total, grid->GetRowCount());
         EXPECT_EQ(Row(total), (std::vector<std::u16string>{u"Total count: ", u"32"}));
       }},
      {"no groups and no details: a Total column first",
       [&] {
         CReportWrap wrap(project.get(), u"Sums");
         wrap.style.showDetail = 0;
         wrap.detail->summaries[estTotals].Add(salary.get());
         wrap.columns = {Column(name.get()), Column(salary.get())};
         return Save(wrap);
       },
       EChoices::EntireChart,
       [&] {
         // The hidden details write no field column; the summary opens its own.
         EXPECT_EQ(Row(1), (std::vector<std::u16string>{u"Total", u"Salary"}));
         EXPECT_EQ(Row(RowOf(2, u"Totals")), (std::vector<std::u16string>{u"Totals", u"$548,000.00"}));
       }},
      {"no rows with the count: the total count is 0",
       [&] {
         CReportWrap wrap(project.get(), u"Nobody");
         wrap.style.showDetail = 1;
         wrap.detail->style.includeCount = 1;
         wrap.columns = {Column(name.get())};
         return Save(wrap);
       },
       EChoices::SelectionOnly,
       [&] {
         const Rows cells = Cells();
         ASSERT_FALSE(cells.empty());
         EXPECT_EQ(Row(ROWCOL(cells.size())), (std::vector<std::u16string>{u"Total count: ", u"0"}));
         EXPECT_EQ(RowOf(2, u"Report is empty"), 0u);
       }},
      {"a field met again in a summary keeps its column",
       [&] { return ByTitle(); },
       EChoices::EntireChart,
       [&] {
         EXPECT_EQ(Row(1), (std::vector<std::u16string>{u"Title", u"Count", u"Name", u"Salary"}));
         const ROWCOL totals = RowOf(2, u"Totals");
         ASSERT_GT(totals, 0u);
         EXPECT_EQ(Row(totals), (std::vector<std::u16string>{u"Totals", u"", u"", u"$548,000.00"}));
         EXPECT_EQ(Row(RowOf(2, u"Engineer")), (std::vector<std::u16string>{u"Engineer", u"3"}));
         EXPECT_TRUE(grid->GetValueRowCol(grid->GetRowCount(), 2) == u"Total count: ");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    XPtr<CXARObjList> none(new CXARObjList);
    Fill(c.make().get(), c.choice, c.choice == EChoices::SelectionOnly ? none.get() : nullptr);
    c.check();
  }
}

// A report filled over the rows of another shows what it shows over a grid of its own: none of the
// other's texts is left where it writes nothing (its group rows, spacers and summaries).
TEST_F(ReportCtrlTest, ARefillLeavesNoTextsOfTheReportBefore) {
  XPtr<XChReport> byTitle = ByTitle();
  Fill(byTitle.get());
  const Rows alone = Cells();
  CReportWrap wrap(project.get(), u"Flat");
  wrap.columns = {Column(name.get()), Column(title.get()), Column(salary.get()), Column(name.get())};
  Fill(Save(wrap).get());
  ASSERT_GE(grid->GetColCount(), 4u);
  ASSERT_GT(grid->GetRowCount(), 10u);
  Fill(byTitle.get());
  EXPECT_EQ(Cells(), alone);
}

// A detail row whose fields are all empty is written over by the next one.
TEST_F(ReportCtrlTest, DetailRowsWithOnlyEmptyFieldsLeaveNoRow) {
  XPtr<XChFieldDef> bonus = NewMoneyField(u"Bonus");
  XPtr<XChFieldDef> nickname;
  ASSERT_GE(project->CreateFieldDef(&nickname, -1), 0);
  project->ExecuteCommand(XCommand(u"Nickname", static_cast<vlx::XObj*>(nickname.get())));
  CReportWrap wrap(project.get(), u"Nicknames");
  wrap.style.showDetail = 1;
  wrap.groups.push_back(Group(title.get(), 0));
  wrap.columns = {Column(nickname.get())};
  Fill(Save(wrap).get());
  // Each group's header row is followed straight by the next header.
  const ROWCOL engineer = RowOf(2, u"Engineer");
  ASSERT_GT(engineer, 0u);
  EXPECT_FALSE(grid->GetValueRowCol(engineer + 1, 2).IsEmpty());
}

// The fill of a hidden grid waits; of two requests the later one runs once it is shown.
TEST_F(ReportCtrlTest, AHiddenGridRunsTheLatestRequestWhenShown) {
  XPtr<XChReport> byTitle = ByTitle(), relationship = ByRelationship();
  grid->ShowWindow(SW_HIDE);
  grid->SetReport(byTitle.get());
  grid->SetDisplayChoice(EChoices::EntireChart);
  grid->FillReport(chart.get(), nullptr);
  grid->SetReport(relationship.get());
  grid->FillReport(chart.get(), nullptr);
  EXPECT_TRUE(grid->IsFillPending());
  EXPECT_EQ(grid->GetUsedRows(), 0u);
  grid->RefillIfPending(false);
  EXPECT_TRUE(grid->IsFillPending()) << "still hidden";
  grid->ShowWindow(SW_SHOW);
  grid->RefillIfPending(false);
  EXPECT_FALSE(grid->IsFillPending());
  EXPECT_EQ(Row(1), (std::vector<std::u16string>{u"Relationship", u"Name", u"Title"}));
}

TEST_F(ReportCtrlTest, GroupsBreakAtTheLevelThatChanged) {
  CReportWrap wrap(project.get(), u"Title and name");
  wrap.style.showDetail = 1;
  wrap.groups.push_back(Group(title.get(), 1));
  wrap.groups.push_back(Group(name.get(), 0, {salary.get()}));
  wrap.columns = {Column(salary.get())};
  Fill(Save(wrap).get());
  EXPECT_EQ(Count(2, u"(3) Engineer"), 1) << "count mode 1 before the text, level 0 not repeated";
  EXPECT_EQ(Count(2, u"Engineer"), 0);
  const ROWCOL engineer = RowOf(2, u"(3) Engineer");
  ASSERT_GT(engineer, 0u);
  // Under it each name opens its level-1 group and closes it with its totals.
  EXPECT_EQ(Row(engineer + 1), (std::vector<std::u16string>{u"", u"Lena Fischer"}));
  EXPECT_EQ(Row(engineer + 3), (std::vector<std::u16string>{u"", u"Group Totals", Row(engineer + 2).back()}));
  EXPECT_EQ(Row(engineer + 4), (std::vector<std::u16string>{u"", u"Ravi Patel"}));
}

// Averages go through the field's format, a minimum over rows without the field is 0, and a
// text field cannot be summed.
TEST_F(ReportCtrlTest, SummariesFormatTheirValues) {
  XPtr<XChFieldDef> bonus = NewMoneyField(u"Bonus");
  // The new field's values are cleared again: no row has one.
  project->ForEachPosition(
      [](XChPosition* box, void* context) {
        auto* id = static_cast<LONG*>(context);
        XPtr<XChFieldVal> value = ReportControl::RowFieldVal(box, *id);
        if (!value) return;
        XCommand clear(u"", static_cast<vlx::XObj*>(value.get()));
        dynamic_cast<XObject*>(box)->GetProject()->ExecuteCommand(clear);
      },
      &*std::make_unique<LONG>(bonus->GetId()));
  CReportWrap wrap(project.get(), u"Summaries");
  wrap.style.showDetail = 1;
  XPtr<CRepGroupWrap> group = Group(title.get(), 0);
  group->summaries[estAverage].Add(salary.get());
  group->summaries[estMinimum].Add(bonus.get());
  group->summaries[estMaximum].Add(name.get());
  wrap.groups.push_back(group);
  wrap.columns = {Column(name.get()), Column(salary.get()), Column(bonus.get())};
  Fill(Save(wrap).get());
  const ROWCOL accountant = RowOf(2, u"Accountant");
  ASSERT_GT(accountant, 0u);
  // Ada Byrne $5,000.00 and Ben Ford $6,000.00.
  EXPECT_EQ(grid->GetValueRowCol(accountant + 1, 3), u"Ada Byrne");
  const ROWCOL average = RowOf(2, u"Group Average");
  ASSERT_GT(average, 0u);
  const CString first = grid->GetValueRowCol(accountant + 1, 4), second = grid->GetValueRowCol(accountant + 2, 4);
  EXPECT_EQ(Row(average), (std::vector<std::u16string>{u"Group Average", u"", u"$5,500.00"})) << ToUtf8(first.str()) << ToUtf8(second.str());
  XVariant zero;
  zero.SetMoney(0);
  ASSERT_TRUE(bonus->FormatValue(zero));
  EXPECT_EQ(grid->GetValueRowCol(RowOf(2, u"Group Minimum"), 5), CString(zero.GetText()));
  EXPECT_EQ(grid->GetValueRowCol(RowOf(2, u"Group Maximum"), 3), u"#Type!");
}

// The relationship order: Top, managers from the highest, Self, Peers, subordinates from the
// nearest, No manager, then rows without a relationship; a descending key turns it round.
TEST_F(ReportCtrlTest, RelationshipsSortFromTheTopDown) {
  const std::vector<std::u16string> ordered = {u"Top", u"Level 3 Manager", u"Level 1 Manager", u"Self", u"Peers",
                                               u"Level 1 Subordinate", u"Level 2 Subordinate", u"No manager", u""};
  for (size_t i = 0; i < ordered.size(); ++i)
    for (size_t j = 0; j < ordered.size(); ++j) {
      const int expected = i < j ? -1 : i > j ? 1 : 0;
      EXPECT_EQ(ReportControl::CompareRelations(ordered[i].c_str(), ordered[j].c_str()), expected)
          << ToUtf8(ordered[i]) << " against " << ToUtf8(ordered[j]);
    }

  CReportWrap wrap(project.get(), u"Around the controller");
  wrap.style.showDetail = 1;
  // From two levels above the start box.
  wrap.style.params2 = {3, 2u << 16};
  wrap.style.members |= CReportStyle::M_PARAMS2;
  wrap.columns = {Column(nullptr), Column(name.get())};
  wrap.sorts = {CRepSortWrap{}};
  XPtr<XChReport> ascending = Save(wrap);
  XPtr<CXARObjList> start = BoxesNamed({u"Samuel Ortiz"});
  Fill(ascending.get(), EChoices::Dynamic, start.get());
  std::vector<std::u16string> relations;
  for (ROWCOL row = 2; row <= grid->GetRowCount() && !grid->GetValueRowCol(row, 2).IsEmpty(); ++row)
    relations.emplace_back(grid->GetValueRowCol(row, 2).GetString());
  ASSERT_GE(relations.size(), 3u);
  EXPECT_EQ(relations[0], u"Level 2 Manager") << "Helen Carter, two levels up";
  EXPECT_EQ(relations[1], u"Level 1 Manager");
  EXPECT_EQ(relations[2], u"Self");
  EXPECT_TRUE(std::is_sorted(relations.begin(), relations.end(), [](const std::u16string& a, const std::u16string& b) {
    return ReportControl::CompareRelations(a.c_str(), b.c_str()) < 0;
  }));

  CReportWrap reversed(ascending.get(), project.get());
  reversed.sorts[0].flag = 1;
  reversed.Save(project.get());
  Fill(ascending.get(), EChoices::Dynamic, start.get());
  EXPECT_EQ(grid->GetValueRowCol(2, 2), CString(relations.back().c_str()));
  EXPECT_EQ(grid->GetValueRowCol(ROWCOL(relations.size() + 1), 2), u"Level 2 Manager");
}

// Sort keys order the rows one after the other, each in its own direction.
TEST_F(ReportCtrlTest, SortKeysOrderInTurnEachInItsDirection) {
  CReportWrap wrap(project.get(), u"Titles then names backwards");
  wrap.columns = {Column(title.get()), Column(name.get())};
  wrap.sorts = {CRepSortWrap{XPtr<XChFieldDef>(title.get()), 0}, CRepSortWrap{XPtr<XChFieldDef>(name.get()), 1}};
  Fill(Save(wrap).get());
  std::vector<std::pair<std::u16string, std::u16string>> rows;
  for (ROWCOL row = 2; row <= grid->GetRowCount() && !grid->GetValueRowCol(row, 3).IsEmpty(); ++row)
    rows.emplace_back(grid->GetValueRowCol(row, 2).GetString(), grid->GetValueRowCol(row, 3).GetString());
  ASSERT_GT(rows.size(), 10u);
  const auto lower = [](std::u16string text) {
    for (char16_t& c : text) c = char16_t(std::towlower(wint_t(c)));
    return text;
  };
  bool repeated = false;
  for (size_t i = 1; i < rows.size(); ++i) {
    const std::u16string before = lower(rows[i - 1].first), title = lower(rows[i].first);
    EXPECT_LE(before, title) << "titles ascend at row " << i;
    if (before != title) continue;
    repeated = true;
    EXPECT_GE(lower(rows[i - 1].second), lower(rows[i].second)) << "names descend within " << ToUtf8(rows[i].first);
  }
  EXPECT_TRUE(repeated) << "some title has several boxes";
}

// Colours alternate by grid row from the first report row, group headers included; the title
// row has the button face.
TEST_F(ReportCtrlTest, RowFillsAlternateByGridRow) {
  Fill(ByTitle().get());
  COLORREF colour = 0;
  ASSERT_TRUE(grid->GetCellBackground(2, 2, colour));
  EXPECT_EQ(colour, 0xE0FFE0u) << "row 2 is the first, odd, row";
  ASSERT_TRUE(grid->GetCellBackground(3, 3, colour));
  EXPECT_EQ(colour, 0xFFE0E0u);
  ASSERT_TRUE(grid->GetCellBackground(4, 2, colour));
  EXPECT_EQ(colour, 0xE0FFE0u);
  EXPECT_EQ(grid->ComposeStyleRowCol(3, 3).GetInterior(), 0xFFE0E0u);
  EXPECT_EQ(grid->ComposeStyleRowCol(1, 2).GetBorders(gxBorderBottom).lopnStyle, DWORD(PS_SOLID)) << "grid lines";
}

// The grid lines of each kind of cell, then none once the report hides them: the title row framed
// below and above, rows below it lined above, columns after the first lined at their left.
TEST_F(ReportCtrlTest, GridLinesFrameTheTitlesAndDivideTheCells) {
  XPtr<XChReport> report = ByTitle();
  Fill(report.get());
  const ROWCOL last = grid->GetRowCount(), right = grid->GetColCount();
  ASSERT_GE(last, 4u);
  ASSERT_GE(right, 4u);
  const CGXPen none(PS_NULL, 0, 0), light(PS_SOLID, 0, 0xC4C4C4);
  struct Case {
    ROWCOL row, col;
    GXBorderType side;
    CGXPen pen;
  };
  const Case cases[] = {
      {1, 2, gxBorderTop, CGXPen(PS_SOLID, 0, 0x808080)},
      {1, right, gxBorderBottom, CGXPen(PS_SOLID, 0, 0)},
      {1, 2, gxBorderLeft, none},
      {1, 3, gxBorderLeft, light},
      {2, 2, gxBorderTop, none},
      {2, 3, gxBorderBottom, none},
      {3, 2, gxBorderTop, light},
      {last, right, gxBorderTop, light},
      {last, right, gxBorderLeft, light},
      {last, right, gxBorderRight, none},
  };
  for (const Case& c : cases)
    EXPECT_EQ(grid->ComposeStyleRowCol(c.row, c.col).GetBorders(c.side), c.pen) << c.row << "," << c.col << " side " << c.side;

  CReportWrap plain(report.get(), project.get());
  plain.style.showGrid = 0;
  plain.Save(project.get());
  Fill(report.get());
  for (const Case& c : cases) EXPECT_EQ(grid->ComposeStyleRowCol(c.row, c.col).GetBorders(c.side), none) << c.row << "," << c.col;
}

// A copy without a selection takes the used grid from column 2, with its styles and colours; the
// copy for a workbook has neither.
TEST_F(ReportCtrlTest, CopiesCarryTheTableAsHtmlAndText) {
  Fill(ByTitle().get());
  grid->CopyToClipboard(false);
  const QString text = QApplication::clipboard()->text();
  EXPECT_TRUE(text.startsWith(u"Title\tCount\tName\tSalary\r\nAccountant\t2"_qs)) << text.left(80).toStdString();
  const std::string styled = ClipboardHtml();

  char pattern[] = "/tmp/zt-report-copy-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::filesystem::path folder(pattern);
  auto xpath = [&](const std::string& html, const char* query) {
    const std::filesystem::path page = folder / "copy.html";
    std::ofstream(page) << html;
    std::string out;
    if (FILE* pipe = ::popen(("xmllint --html --xpath '" + std::string(query) + "' " + page.string() + " 2>/dev/null").c_str(), "r")) {
      char buffer[256];
      for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
      ::pclose(pipe);
    }
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  };
  EXPECT_EQ(xpath(styled, "string(//tr[1]/td[1])"), "Title");
  EXPECT_NE(xpath(styled, "count(//td[@bgcolor])"), "0");
  EXPECT_NE(xpath(styled, "count(//td[@class])"), "0");

  grid->CopyToClipboard(true);
  const std::string plain = ClipboardHtml();
  EXPECT_EQ(xpath(plain, "count(//td[@bgcolor])"), "0");
  EXPECT_EQ(xpath(plain, "count(//td[@class])"), "0");
  EXPECT_EQ(xpath(plain, "string(//tr[1]/td[1])"), "Title");
  std::filesystem::remove_all(folder);
}

// A width the user drags is one undoable step on the grouping item and outlives the refill.
TEST_F(ReportCtrlTest, ADraggedColumnWidthIsStoredInTheReport) {
  XPtr<XChReport> report = ByTitle();
  Fill(report.get());
  grid->SetColWidth(2, 2, 157);
  grid->OnEndTracking(2, GX_VERTLINE);
  EXPECT_EQ(app.steps, std::vector<std::u16string>{u"change column width"});
  Fill(report.get());
  EXPECT_EQ(grid->GetColWidth(2), 157);
  CReportWrap stored(report.get(), project.get());
  EXPECT_EQ(stored.groups[0]->style.groupParam4, 157u);
}

// A window smaller than 10 x 10 pixels lays its columns out at the next resize.
TEST_F(ReportCtrlTest, ATinyWindowLaysOutAtTheNextResize) {
  grid->MoveWindow(CRect(0, 0, 5, 5));
  Fill(ByTitle().get());
  EXPECT_TRUE(grid->IsLayoutPending());
  grid->MoveWindow(CRect(0, 0, 400, 300));
  QApplication::processEvents();
  grid->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(400, 300));
  EXPECT_FALSE(grid->IsLayoutPending());
  EXPECT_GT(grid->GetColWidth(3), 0);
}

// The report's paper and orientation go into the print settings, whatever the printer's last
// orientation was; the printed page then is landscape, the report's name above the group rows.
TEST_F(ReportCtrlTest, ALandscapeReportPrintsLandscape) {
  XPtr<XChReport> report = ByTitle();
  CReportWrap setting(report.get(), project.get());
  setting.style.landscape = 1;
  setting.style.paperSize = 9;  // A4
  setting.style.members |= CReportStyle::M_LANDSCAPE | CReportStyle::M_PAPER;
  setting.Save(project.get());
  Fill(report.get());
  ASSERT_TRUE(grid->CanPrint());
  ASSERT_TRUE(grid->ApplyPrintSetup());
  HGLOBAL modeBlock = nullptr, namesBlock = nullptr;
  app.GetPrintData(&modeBlock, &namesBlock);
  const std::optional<CDevMode> mode = CDevMode::FromBlock(modeBlock);
  ASSERT_TRUE(mode);
  EXPECT_EQ(mode->Orientation(), DMORIENT_LANDSCAPE);
  EXPECT_EQ(mode->PaperSize(), 9);

  char pattern[] = "/tmp/zt-report-print-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::filesystem::path folder(pattern), pdf = folder / "report.pdf";
  CDevNames names;
  names.driver = u"CUPS";
  names.device = u"PDF";
  names.output = CString((u"FILE:" + pdf.u16string()).c_str());
  {
    CPrinterDC dc(names, *mode);
    ASSERT_TRUE(grid->PrintTo(dc, nullptr));
  }
  auto shell = [](const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
      char buffer[4096];
      for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
      ::pclose(pipe);
    }
    return out;
  };
  const std::string info = shell("pdfinfo '" + pdf.string() + "' 2>/dev/null");
  double width = 0, height = 0;
  const size_t size = info.find("Page size:");
  ASSERT_NE(size, std::string::npos) << info;
  std::sscanf(info.c_str() + size, "Page size: %lf x %lf", &width, &height);
  EXPECT_GT(width, height) << info;
  const std::string text = shell("pdftotext -layout '" + pdf.string() + "' - 2>/dev/null");
  EXPECT_NE(text.find("By title"), std::string::npos) << text.substr(0, 400);
  EXPECT_NE(text.find("Engineer"), std::string::npos);
  EXPECT_NE(text.find("Total count:"), std::string::npos);
  std::filesystem::remove_all(folder);
}

}  // namespace report_test
