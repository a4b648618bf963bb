// The import's record list asks the code-page holder for each cell's font by field and record.
#include <gtest/gtest.h>

#include <iterator>
#include <utility>
#include <vector>

#include "ZT5Wizard/CCPHolderCustomDrawListCtrl.h"
#include "wizard/CCPHolderCustomTreeCtrl.h"
#include "platform/ui/Dialog.h"

namespace {

constexpr int IDC_RECORDS = 1301;
constexpr DLGITEMTEMPLATE kRecordItems[] = {{EDlgItemKind::ListView, IDC_RECORDS, u"", 0, 0, 200, 100, LVS_REPORT}};
constexpr DLGTEMPLATE kRecordsDialog{0, u"Records", WS_POPUP, 200, 100, u"MS Shell Dlg", 8, kRecordItems,
                                     std::size(kRecordItems)};

// Knows one font, for field 7 of record 40; notes what it was asked.
class CFontHolder : public ICodePageHolder {
public:
  CFont font;
  std::vector<std::pair<LONG, LONG>> asked;
  void ResetHolder() override {}
  LONG GetFieldCP(LONG, unsigned long&) override { return CPH_NOT_HANDLED; }
  LONG GetPersonFieldCP(LONG, LONG, unsigned long&) override { return CPH_NOT_HANDLED; }
  LONG GetFieldFont(LONG, CFont**) override { return CPH_NOT_HANDLED; }
  LONG GetPersonFieldFont(LONG field, LONG person, CFont** result) override {
    asked.emplace_back(field, person);
    if (field != 7 || person != 40) return CPH_NO_ANSWER;
    *result = &font;
    return CPH_OK;
  }
};

TEST(CPHolderListTest, EachCellAsksForItsFieldAndRecord) {
  CFontHolder holder;
  CCPHolderCustomDrawListCtrl list(nullptr, &holder);
  CDialog dialog(kRecordsDialog);
  dialog.Create();
  ASSERT_TRUE(list.SubclassDlgItem(IDC_RECORDS, &dialog));
  list.InsertColumn(0, u"Name");
  list.InsertColumn(1, u"Phone");
  const CString anna(u"Anna"), phone(u"555"), ben(u"Ben");
  EXPECT_TRUE(list.SetItemTextCP(0, 0, &anna, 40, 7));
  EXPECT_TRUE(list.SetItemTextCP(0, 1, &phone, 40, -1)) << "a column without a field";
  EXPECT_TRUE(list.SetItemTextCP(5, 0, &ben, 41, 8)) << "a row past the end is added";
  EXPECT_FALSE(list.SetItemTextCP(1, 0, nullptr, 41, 7));
  EXPECT_EQ(list.GetItemCount(), 2);
  EXPECT_EQ(list.GetCellLook(0, 0).font, &holder.font);
  EXPECT_EQ(list.GetCellLook(0, 1).font, nullptr);
  EXPECT_EQ(list.GetCellLook(1, 0).font, nullptr);
  const std::vector<std::pair<LONG, LONG>> asked = {{7, 40}, {7, 41}};
  EXPECT_EQ(holder.asked, asked) << "the first field given for a column stays its field";
  dialog.DestroyWindow();
}

constexpr int IDC_HIERARCHY = 1302;
constexpr DLGITEMTEMPLATE kTreeItems[] = {{EDlgItemKind::TreeView, IDC_HIERARCHY, u"", 0, 0, 200, 100, 0}};
constexpr DLGTEMPLATE kTreeDialog{0, u"Hierarchy", WS_POPUP, 200, 100, u"MS Shell Dlg", 8, kTreeItems,
                                  std::size(kTreeItems)};

TEST(CPHolderListTest, TreeItemsAskForTheTreesFieldOfTheirRecord) {
  CFontHolder holder;
  CCPHolderCustomTreeCtrl tree(&holder, 7);
  CDialog dialog(kTreeDialog);
  dialog.Create();
  ASSERT_TRUE(tree.SubclassDlgItem(IDC_HIERARCHY, &dialog));
  const HTREEITEM anna = tree.InsertItemCP(u"Anna", 40);
  const HTREEITEM ben = tree.InsertItemCP(u"Ben", 1, 1, 41, anna);
  const HTREEITEM vacant = tree.InsertItemCP(u"Vacant", -1, anna);
  EXPECT_EQ(tree.GetItemLook(anna).font, &holder.font);
  EXPECT_EQ(tree.GetItemLook(ben).font, nullptr);
  EXPECT_EQ(tree.GetItemLook(vacant).font, nullptr) << "an item without a record asks nothing";
  tree.SetFieldId(-1);
  EXPECT_EQ(tree.GetItemLook(anna).font, nullptr);
  const std::vector<std::pair<LONG, LONG>> asked = {{7, 40}, {7, 41}};
  EXPECT_EQ(holder.asked, asked);
  dialog.DestroyWindow();
}

}  // namespace
