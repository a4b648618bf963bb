// The tree with columns: captions kept in place when a column goes in between, a minimum width
// the header's divider cannot pass, cell texts per column, several selected rows in tree order
// and the rows walked in the order shown.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTreeWidget>

#include <vector>

#include "platform/ui/Frame.h"
#include "platform/ui/TreeListCtrl.h"

namespace {

class TreeListCtrlTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_frame.Create(nullptr, u"Host", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 300), nullptr, 0));
    ASSERT_TRUE(m_tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT, CRect(0, 0, 480, 280), &m_frame, 7));
    m_widget = qobject_cast<QTreeWidget*>(m_tree.GetSafeHwnd());
  }
  void TearDown() override { m_frame.DestroyWindow(); }

  CFrameWnd m_frame;
  CTreeListCtrl m_tree;
  QTreeWidget* m_widget = nullptr;
};

TEST_F(TreeListCtrlTest, ColumnsKeepTheirCaptionsAndTheirMinimumWidths) {
  EXPECT_EQ(m_tree.InsertColumn(0, u"Name", TLCFMT_LEFT, 250, 250), 0);
  EXPECT_EQ(m_tree.InsertColumn(1, u"Salary", TLCFMT_RIGHT, 150, 100), 1);
  EXPECT_EQ(m_tree.InsertColumn(1, u"Title", TLCFMT_LEFT, 120, 100), 1);
  EXPECT_EQ(m_tree.GetColumnCount(), 3);
  EXPECT_EQ(m_tree.GetColumnCaption(1), CString(u"Title"));
  EXPECT_EQ(m_tree.GetColumnCaption(2), CString(u"Salary"));
  EXPECT_EQ(m_tree.GetColumnWidth(2), 150);

  // The user's drag stops at the minimum; a wider width stays.
  m_widget->header()->resizeSection(0, 40);
  EXPECT_EQ(m_tree.GetColumnWidth(0), 250);
  m_widget->header()->resizeSection(2, 60);
  EXPECT_EQ(m_tree.GetColumnWidth(2), 100);
  m_widget->header()->resizeSection(2, 180);
  EXPECT_EQ(m_tree.GetColumnWidth(2), 180);

  HTREEITEM row = m_tree.InsertItem(u"Helen");
  EXPECT_TRUE(m_tree.SetItemText(row, 2, u"100"));
  EXPECT_EQ(m_tree.GetItemText(row, 2), CString(u"100"));
  EXPECT_EQ(m_tree.GetItemText(row, 0), CString(u"Helen"));
  EXPECT_FALSE(m_tree.SetItemText(row, 3, u"beyond"));
  m_tree.DeleteAllColumns();
  EXPECT_EQ(m_tree.GetColumnCount(), 0);
  EXPECT_EQ(m_tree.GetRootItem(), nullptr);
}

TEST_F(TreeListCtrlTest, RowsAreWalkedAndSelectedInTreeOrder) {
  m_tree.InsertColumn(0, u"Name");
  HTREEITEM top = m_tree.InsertItem(u"top");
  HTREEITEM a = m_tree.InsertItem(u"a", top);
  HTREEITEM a1 = m_tree.InsertItem(u"a1", a);
  HTREEITEM b = m_tree.InsertItem(u"b", top);
  HTREEITEM second = m_tree.InsertItem(u"second");
  // Closed branches are walked too.
  const std::vector<HTREEITEM> order{top, a, a1, b, second};
  std::vector<HTREEITEM> forward, backward;
  for (HTREEITEM item = m_tree.GetRootItem(); item; item = m_tree.GetNextRow(item)) forward.push_back(item);
  for (HTREEITEM item = m_tree.GetLastRow(); item; item = m_tree.GetPrevRow(item)) backward.insert(backward.begin(), item);
  EXPECT_EQ(forward, order);
  EXPECT_EQ(backward, order);
  EXPECT_EQ(m_tree.GetPrevSiblingItem(b), a);
  EXPECT_EQ(m_tree.GetPrevSiblingItem(a), nullptr);
  EXPECT_EQ(m_tree.GetItemDepth(a1), 2);

  m_tree.SetItemSelected(b, TRUE);
  m_tree.SetItemSelected(a, TRUE);
  EXPECT_EQ(m_tree.GetSelectedItems(), (std::vector<HTREEITEM>{a, b}));
  m_tree.SetFocusItem(second);
  EXPECT_EQ(m_tree.GetSelectedItem(), second);
  EXPECT_FALSE(m_tree.IsItemSelected(second));
  m_tree.DeselectAll();
  EXPECT_TRUE(m_tree.GetSelectedItems().empty());
}

}  // namespace
