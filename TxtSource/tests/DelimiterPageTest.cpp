// The delimiter page on real widgets: it shows the stored settings, stores what the user changes,
// re-cuts the preview after every change and proposes whether the first row names the columns.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "CDMSetupDelimiters.h"
#include "CSetupDelimitersWA.h"
#include "ImportRunFixture.h"
#include "NotingWizardSheet.h"
#include "ZT5Wizard/CCPHolderCustomDrawListCtrl.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ListCtrl.h"

namespace {

using Page = CDMSetupDelimiters;

struct DelimiterPageTest : ImportRunFixture {
  std::unique_ptr<CSetupDelimitersWA> action;

  // Shows the page over the source, runs `during` once its first preview is there, then cancels.
  void Show(const std::string& source, const std::function<void(Page&, CNotingSheet&)>& during) {
    CIPInfo run;
    run.m_strInputSource = FromUtf8(Write("staff.csv", source).string());
    manager->SetIPInfo(run);
    action = std::make_unique<CSetupDelimitersWA>(manager.get());
    std::unique_ptr<CXWizardPage> page(action->CreatePage());
    CNotingSheet sheet(manager.get());
    ShowOnSheet(sheet, *page, [&] { during(*static_cast<Page*>(page.get()), sheet); });
  }
};

QAbstractButton* Button(Page& page, int id) { return qobject_cast<QAbstractButton*>(page.GetDlgItem(id)->GetSafeHwnd()); }

bool Checked(Page& page, int id) { return CButton(page.GetDlgItem(id)->GetSafeHwnd()).GetCheck() != 0; }

CListCtrl Preview(Page& page) { return CListCtrl(page.GetDlgItem(Page::IDC_PREVIEW)->GetSafeHwnd()); }

std::string Cell(Page& page, int row, int column) { return Narrow(Preview(page).GetItemText(row, column)); }

// The check states of Tab, Semicolon, Comma, Space and Other as "T;, O" with "-" for unchecked.
std::string Delimiters(Page& page) {
  std::string shown;
  const char marks[] = "T;, O";
  int i = 0;
  for (const int id : {Page::IDC_TAB, Page::IDC_SEMICOLON, Page::IDC_COMMA, Page::IDC_SPACE, Page::IDC_OTHER})
    shown += Checked(page, id) ? marks[i++] : (++i, '-');
  return shown;
}

std::string Staff(int records) {
  std::string text = "id;name;title\n";
  for (int i = 1; i <= records; ++i) text += std::to_string(i) + ";Ann " + std::to_string(i) + ";Clerk\n";
  return text;
}

TEST_F(DelimiterPageTest, OpeningShowsTheStoredSettingsAndTheFirstRecords) {
  Show(Staff(30), [&](Page& page, CNotingSheet& sheet) {
    EXPECT_TRUE(Checked(page, Page::IDC_AUTO_DELIMITER));
    EXPECT_EQ(Delimiters(page), "T;, -");
    EXPECT_FALSE(page.GetDlgItem(Page::IDC_OTHER_TEXT)->IsWindowEnabled());
    EXPECT_TRUE(Checked(page, Page::IDC_AUTO_QUALIFIER));
    auto* qualifier = qobject_cast<QComboBox*>(page.GetDlgItem(Page::IDC_QUALIFIER)->GetSafeHwnd());
    EXPECT_EQ(qualifier->currentText().toStdString(), "\"\"''[](){}<>");
    EXPECT_EQ(qualifier->count(), 6);
    EXPECT_FALSE(page.GetDlgItem(Page::IDC_AUTO_TYPES)->IsWindowVisible());
    CListCtrl preview = Preview(page);
    EXPECT_EQ(preview.GetColumnCount(), 3);
    EXPECT_EQ(preview.GetItemCount(), Page::kPreviewRows) << "a row of names and 30 records, 25 shown";
    EXPECT_TRUE(Checked(page, Page::IDC_FIELD_NAMES)) << "name and title are known headings";
    // The row of names heads the columns and is no record.
    EXPECT_EQ(Narrow(preview.GetColumnHeading(0)) + "|" + Narrow(preview.GetColumnHeading(1)) + "|" +
                  Narrow(preview.GetColumnHeading(2)),
              "id|name|title");
    EXPECT_EQ(Cell(page, 0, 1), "Ann 1");
    EXPECT_EQ(Cell(page, 24, 1), "Ann 25");
    // The other choice shows that row as a record, and back.
    Button(page, Page::IDC_FIRST_ROW_DATA)->click();
    EXPECT_EQ(Cell(page, 0, 1), "name");
    EXPECT_EQ(Cell(page, 24, 1), "Ann 24");
    Button(page, Page::IDC_FIELD_NAMES)->click();
    EXPECT_EQ(Narrow(Preview(page).GetColumnHeading(2)), "title");
    EXPECT_EQ(Cell(page, 0, 1), "Ann 1");
    EXPECT_TRUE(sheet.forwardEnabled);
    EXPECT_EQ(sheet.forwardMask, kStepNext | kStepLast | kStepFinish);
    page.SaveData(true);
    EXPECT_EQ(manager->GetParamLong(1014, -1), 0) << "leaving stores the proposal";
  });
}

TEST_F(DelimiterPageTest, AFixedDelimiterIsOneChoiceThatIsStoredAndRecutsThePreview) {
  Show(Staff(3), [&](Page& page, CNotingSheet& sheet) {
    Button(page, Page::IDC_AUTO_DELIMITER)->click();
    Button(page, Page::IDC_COMMA)->click();
    EXPECT_EQ(Delimiters(page), "--,--");
    EXPECT_EQ(Narrow(manager->GetParamValueW(1005, -1)), "1");
    EXPECT_EQ(Narrow(manager->GetParamValueW(1006, -1)), ",");
    EXPECT_EQ(Preview(page).GetItemCount(), 0) << "no comma in the file: nothing imported";
    EXPECT_FALSE(sheet.forwardEnabled);

    Button(page, Page::IDC_SEMICOLON)->click();
    EXPECT_EQ(Delimiters(page), "-;---");
    EXPECT_EQ(Narrow(manager->GetParamValueW(1006, -1)), ";");
    EXPECT_EQ(Preview(page).GetColumnCount(), 3);
    EXPECT_EQ(Cell(page, 2, 2), "Clerk") << "the row of names heads the columns";
    EXPECT_TRUE(sheet.forwardEnabled);

    Button(page, Page::IDC_OTHER)->click();
    EXPECT_EQ(Delimiters(page), "----O");
    EXPECT_TRUE(page.GetDlgItem(Page::IDC_OTHER_TEXT)->IsWindowEnabled());
    EXPECT_EQ(Narrow(manager->GetParamValueW(1006, -1)), "") << "Other without a character";
  });
}

TEST_F(DelimiterPageTest, TheQualifierFieldsSwitchBetweenTheCandidatesAndTheFixedPair) {
  manager->PutParamValueW(1009, u"[]", -1);
  Show(Staff(3), [&](Page& page, CNotingSheet&) {
    auto* qualifier = qobject_cast<QComboBox*>(page.GetDlgItem(Page::IDC_QUALIFIER)->GetSafeHwnd());
    Button(page, Page::IDC_AUTO_QUALIFIER)->click();
    EXPECT_EQ(qualifier->currentText().toStdString(), "[]");
    qualifier->setEditText("''");
    page.GetDlgItem(Page::IDC_ESCAPE)->SetWindowText(u"\\");
    page.SaveData(true);
    EXPECT_EQ(Narrow(manager->GetParamValueW(1008, -1)), "1");
    EXPECT_EQ(Narrow(manager->GetParamValueW(1009, -1)), "''");
    EXPECT_EQ(Narrow(manager->GetParamValueW(1010, -1)), "\\");
    EXPECT_EQ(Narrow(manager->GetParamValueW(1011, -1)), "\"\"''[](){}<>") << "the candidates stay";
    Button(page, Page::IDC_AUTO_QUALIFIER)->click();
    EXPECT_EQ(qualifier->currentText().toStdString(), "\"\"''[](){}<>");
  });
}

constexpr DLGITEMTEMPLATE kListItems[] = {{EDlgItemKind::ListView, 1, u"", 0, 0, 200, 100, LVS_REPORT}};
constexpr DLGTEMPLATE kListDialog{0, u"Rows", WS_POPUP, 200, 100, u"MS Shell Dlg", 8, kListItems, std::size(kListItems)};

TEST(DelimiterHeaderGuessTest, KnownHeadingsAndTextOverPlainValuesNameTheColumns) {
  const struct {
    const char* name;
    std::vector<std::vector<const char16_t*>> rows;
    bool header;
  } cases[] = {
      {"known headings", {{u"Name", u"Title", u"Reports To"}, {u"Ann", u"Clerk", u"Bob"}}, true},
      {"a special key", {{u"42", u"BreakAt"}, {u"1", u"2"}}, true},
      {"numbers over numbers", {{u"1", u"2"}, {u"3", u"4"}}, false},
      {"one row", {{u"Name", u"Title"}}, false},
      {"text over numbers", {{u"Cost", u"Hours"}, {u"12", u"7"}, {u"3", u"1/2/2024"}}, true},
      {"text over text", {{u"Ann", u"Clerk"}, {u"Bob", u"Boss"}}, false},
      {"blank headings", {{u"", u""}, {u"Ann", u"Clerk"}}, false},
  };
  CDialog dialog(kListDialog);
  dialog.Create();
  CListCtrl list(dialog.GetDlgItem(1)->GetSafeHwnd());
  for (const auto& table : cases) {
    SCOPED_TRACE(table.name);
    list.DeleteAllItems();
    while (list.GetColumnCount() > 0) list.DeleteColumn(0);
    for (size_t column = 0; column < table.rows[0].size(); ++column) list.InsertColumn(int(column), u"");
    for (size_t row = 0; row < table.rows.size(); ++row) {
      list.InsertItem(int(row), table.rows[row][0]);
      for (size_t column = 1; column < table.rows[row].size(); ++column)
        list.SetItemText(int(row), int(column), table.rows[row][column]);
    }
    EXPECT_EQ(Page::DetectHeaderRow(list), table.header);
  }
  dialog.DestroyWindow();
}

}  // namespace
