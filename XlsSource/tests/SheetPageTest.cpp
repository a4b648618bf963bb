// The sheet page on real widgets: a tab per worksheet with its first rows, the chosen tab's name
// and forward buttons, the proposal for the first row, and what leaving the page stores.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "CDMSelectSheet.h"
#include "CSelectSheetWA.h"
#include "NotingWizardSheet.h"
#include "WorkbookFixture.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ListCtrl.h"

namespace {

using Page = CDMSelectSheet;

struct SheetPageTest : WorkbookFixture {
  std::unique_ptr<CSelectSheetWA> action;

  void Show(const std::string& path, const std::function<void(Page&, CNotingSheet&)>& during) {
    Source(path);
    action = std::make_unique<CSelectSheetWA>(manager.get());
    std::unique_ptr<CXWizardPage> page(action->CreatePage());
    CNotingSheet sheet(manager.get());
    ShowOnSheet(sheet, *page, [&] { during(*static_cast<Page*>(page.get()), sheet); });
  }
};

bool NamesProposed(Page& page) { return CButton(page.GetDlgItem(Page::IDC_FIELD_NAMES)->GetSafeHwnd()).GetCheck() != 0; }

std::string SheetName(Page& page) {
  CString text;
  page.GetDlgItem(Page::IDC_SHEET_NAME)->GetWindowText(text);
  return Narrow(text);
}

TEST_F(SheetPageTest, EachSheetHasATabOfItsFirstRowsAndChoosingOneProposesItsFirstRow) {
  Show(kWriterBook, [&](Page& page, CNotingSheet& sheet) {
    EXPECT_EQ(SheetName(page), "Staff");
    CListCtrl* staff = page.GetTabList(0);
    EXPECT_EQ(staff->GetItemCount(), Page::kPreviewRows) << "41 rows, 25 shown";
    EXPECT_EQ(staff->GetColumnCount(), 12);
    EXPECT_EQ(Narrow(staff->GetItemText(0, 1)), "name");
    EXPECT_TRUE(NamesProposed(page)) << "isassistant is a special column";
    EXPECT_TRUE(sheet.forwardEnabled);
    EXPECT_EQ(sheet.forwardMask, kStepNext | kStepLast | kStepFinish);

    std::vector<std::string> labels;
    for (int i = 0; i < page.GetTabCount(); ++i) {
      page.SendMessage(Page::WM_TAB_SELECTED, WPARAM(i));
      labels.push_back(SheetName(page));
      EXPECT_LE(page.GetTabList(i)->GetItemCount(), Page::kPreviewRows);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"Staff", "Old", "Notes", "Offset", "Zip"}));
    page.SendMessage(Page::WM_TAB_SELECTED, 2);
    EXPECT_FALSE(NamesProposed(page)) << "text over text is data";
    page.SaveData(true);
    EXPECT_EQ(manager->GetParamLong(1014, -1), 1);
    EXPECT_EQ(manager->GetParamLong(1070, -1), 0) << "the active tab, not the one only looked at";
  });
}

TEST_F(SheetPageTest, LeavingStoresTheProposalAndTheChosenTab) {
  manager->PutParamLong(1070, 4, -1);
  Show(kWriterBook, [&](Page& page, CNotingSheet&) {
    ASSERT_GT(page.GetTabCount(), 4);
    EXPECT_EQ(SheetName(page), "Zip");
    page.SaveData(true);
    EXPECT_EQ(manager->GetParamLong(1070, -1), 4);
    EXPECT_EQ(manager->GetParamLong(1014, -1), 0) << "text headings over numbers";
    EXPECT_EQ(manager->GetParamLong(1162, -1), 0);
  });
}

TEST_F(SheetPageTest, AnUnreadableWorkbookShowsOneEmptyTabThatCannotGoOn) {
  const std::string path = Write("broken.xlsx", "not a workbook").string();
  Show(path, [&](Page& page, CNotingSheet& sheet) {
    EXPECT_EQ(page.GetTabCount(), 1);
    EXPECT_EQ(page.GetTabList(0)->GetItemCount(), 0);
    EXPECT_FALSE(sheet.forwardEnabled);
  });
}

TEST(SheetHeaderEvidenceTest, AFirstCellFormattedApartOverUniformCellsCounts) {
  const std::vector<Page::SheetFormats> sheets = {
      {{u"@", u"0", u"0", u"0"}, {u"0", u"0", u"0"}, {u"@", u"0", u"0.0"}, {u"@"}},
      {},
      {{u"General", u"m/d/yyyy"}, {u"@", u"0", u"0"}},
  };
  EXPECT_EQ(Page::CountHeaderEvidence(sheets), (std::vector<int32_t>{1, 0, 2}));
}

constexpr DLGITEMTEMPLATE kListItems[] = {{EDlgItemKind::ListView, 1, u"", 0, 0, 200, 100, LVS_REPORT}};
constexpr DLGTEMPLATE kListDialog{0, u"Rows", WS_POPUP, 200, 100, u"MS Shell Dlg", 8, kListItems, std::size(kListItems)};

TEST(SheetHeaderGuessTest, KeywordsTextOverValuesAndFormatEvidenceProposeColumnNames) {
  const struct {
    const char* name;
    std::vector<std::vector<const char16_t*>> rows;
    int32_t evidence;
    bool header;
  } cases[] = {
      {"keywords", {{u"Name", u"Title", u"Reports To"}, {u"Ann", u"Clerk", u"Bob"}}, 0, true},
      {"numbers over numbers", {{u"1", u"2"}, {u"3", u"4"}}, 0, false},
      {"one row", {{u"Name", u"Title"}}, 5, false},
      {"text over text", {{u"Ann", u"Clerk"}, {u"Bob", u"Boss"}}, 0, false},
      {"text over text, formatted apart", {{u"Ann", u"Clerk"}, {u"Bob", u"Boss"}}, 1, true},
      {"text over numbers", {{u"Cost"}, {u"12"}, {u"7"}}, 0, true},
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
    EXPECT_EQ(Page::IsFirstRowHeader(list, table.evidence), table.header);
  }
  dialog.DestroyWindow();
}

}  // namespace
