// The tree view's check pictures, drop highlight, hit test and labels edited in place, as the
// dialog that holds the tree hears of them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTreeWidget>
#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Dialog.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/TreeCtrl.h"

namespace {

constexpr int IDC_LABEL_TREE = 1111;
constexpr DLGITEMTEMPLATE kLabelTreeItems[] = {
    {EDlgItemKind::TreeView, IDC_LABEL_TREE, u"", 0, 0, 200, 150, TVS_LINESATROOT | TVS_HASLINES | TVS_EDITLABELS}};
constexpr DLGTEMPLATE kLabelTreeTemplate{0, u"Tree", WS_POPUP, 200, 150, u"MS Shell Dlg", 8, kLabelTreeItems, std::size(kLabelTreeItems)};

// Records the label notices and answers them as told.
class CLabelDialog : public CDialog {
public:
  CLabelDialog() : CDialog(kLabelTreeTemplate) {}
  bool refuseBegin = false;
  bool keepText = true;
  std::vector<std::pair<UINT, std::u16string>> heard;  // the code, the text ("<none>" without)
  std::vector<HTREEITEM> deleted;

protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    auto* info = reinterpret_cast<NMTVDISPINFO*>(lParam);
    if (info->hdr.code == TVN_DELETEITEM) {
      deleted.push_back(reinterpret_cast<NMTREEVIEW*>(lParam)->itemOld);
      return TRUE;
    }
    if (info->hdr.code == TVN_BEGINLABELEDIT || info->hdr.code == TVN_ENDLABELEDIT) {
      heard.emplace_back(info->hdr.code, info->item.pszText ? std::u16string(info->item.pszText) : u"<none>");
      *result = info->hdr.code == TVN_BEGINLABELEDIT ? refuseBegin : keepText;
      return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, result);
  }
};

class TreeCtrlTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_dialog.Create();
    m_dialog.GetSafeHwnd()->resize(300, 200);
    m_dialog.ShowWindow(SW_SHOW);
    m_tree = std::make_unique<CTreeCtrl>(m_dialog.GetDlgItem(IDC_LABEL_TREE)->GetSafeHwnd());
    m_widget = qobject_cast<QTreeWidget*>(m_tree->GetSafeHwnd());
    m_widget->resize(300, 200);
    m_root = m_tree->InsertItem(u"Board");
    m_child = m_tree->InsertItem(u"Sales", m_root);
    m_tree->Expand(m_root, TVE_EXPAND);
  }

  CLabelDialog m_dialog;
  std::unique_ptr<CTreeCtrl> m_tree;
  QTreeWidget* m_widget = nullptr;
  HTREEITEM m_root = nullptr, m_child = nullptr;
};

TEST_F(TreeCtrlTest, StatePicturesAreTheCheckBoxes) {
  EXPECT_EQ(m_tree->GetItemState(m_child, TVIS_STATEIMAGEMASK), 0u);
  ASSERT_TRUE(m_tree->SetItemState(m_child, INDEXTOSTATEIMAGEMASK(1), TVIS_STATEIMAGEMASK));
  EXPECT_EQ(m_tree->GetItemState(m_child, TVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(1));
  EXPECT_FALSE(m_tree->GetCheck(m_child));
  m_tree->SetItemState(m_child, INDEXTOSTATEIMAGEMASK(2), TVIS_STATEIMAGEMASK);
  EXPECT_TRUE(m_tree->GetCheck(m_child));
  EXPECT_EQ(m_tree->GetItemState(m_child, TVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(2));

  m_tree->SelectDropTarget(m_child);
  EXPECT_EQ(m_tree->GetDropHilightItem(), m_child);
  EXPECT_EQ(m_tree->GetItemState(m_child, TVIS_DROPHILITED), TVIS_DROPHILITED);
  m_tree->SetItemState(m_root, TVIS_DROPHILITED, TVIS_DROPHILITED);
  EXPECT_EQ(m_tree->GetItemState(m_child, TVIS_DROPHILITED), 0u);
  m_tree->DeleteItem(m_child);
  m_tree->SelectDropTarget(nullptr);
  EXPECT_EQ(m_tree->GetDropHilightItem(), nullptr);
}

// A branch goes children first, each item told of, however deep it is.
TEST_F(TreeCtrlTest, ADeepBranchIsDeletedChildrenFirst) {
  std::vector<HTREEITEM> chain{m_child};
  for (int i = 0; i < 50000; ++i) chain.push_back(m_tree->InsertItem(u"Deputy", chain.back()));
  ASSERT_TRUE(m_tree->DeleteItem(m_child));
  ASSERT_EQ(m_dialog.deleted.size(), chain.size());
  EXPECT_TRUE(std::equal(chain.rbegin(), chain.rend(), m_dialog.deleted.begin()));
  EXPECT_EQ(m_tree->GetCount(), 1u);
}

TEST_F(TreeCtrlTest, HitTestTellsWhereOnTheItem) {
  m_tree->SetItemState(m_child, INDEXTOSTATEIMAGEMASK(1), TVIS_STATEIMAGEMASK);
  const QRect row = m_widget->visualItemRect(reinterpret_cast<QTreeWidgetItem*>(m_child));
  const struct {
    int x, y;
    HTREEITEM item;
    UINT flags;
  } cases[] = {
      {row.left() + 3, row.center().y(), m_child, TVHT_ONITEMSTATEICON},
      {row.left() + 40, row.center().y(), m_child, TVHT_ONITEMLABEL},
      {row.left() - 3, row.center().y(), m_child, TVHT_ONITEMINDENT},
      {row.right() - 2, row.center().y(), m_child, TVHT_ONITEMRIGHT},
      {20, row.bottom() + 60, nullptr, TVHT_NOWHERE},
      {20, -5, nullptr, TVHT_ABOVE},
  };
  for (const auto& c : cases) {
    UINT flags = 0;
    EXPECT_EQ(m_tree->HitTest(POINT{c.x, c.y}, &flags), c.item) << c.x << "," << c.y;
    EXPECT_EQ(flags, c.flags) << c.x << "," << c.y;
  }
}

TEST_F(TreeCtrlTest, LabelsEditedInPlaceAskTheParent) {
  const struct {
    bool refuseBegin, keepText, cancel;
    std::vector<std::pair<UINT, std::u16string>> heard;
    std::u16string text;
  } cases[] = {
      {false, true, false, {{TVN_BEGINLABELEDIT, u"<none>"}, {TVN_ENDLABELEDIT, u"Marketing"}}, u"Marketing"},
      {false, false, false, {{TVN_BEGINLABELEDIT, u"<none>"}, {TVN_ENDLABELEDIT, u"Marketing"}}, u"Sales"},
      {false, true, true, {{TVN_BEGINLABELEDIT, u"<none>"}, {TVN_ENDLABELEDIT, u"<none>"}}, u"Sales"},
      {true, true, false, {{TVN_BEGINLABELEDIT, u"<none>"}}, u"Sales"},
  };
  for (const auto& c : cases) {
    m_tree->SetItemText(m_child, u"Sales");
    m_dialog.heard.clear();
    m_dialog.refuseBegin = c.refuseBegin;
    m_dialog.keepText = c.keepText;
    const BOOL editing = m_tree->EditLabel(m_child);
    EXPECT_EQ(bool(editing), !c.refuseBegin);
    if (editing) {
      auto* editor = m_widget->findChild<QLineEdit*>();
      ASSERT_NE(editor, nullptr);
      editor->setText("Marketing");
      EXPECT_TRUE(m_tree->EndEditLabelNow(c.cancel));
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_FALSE(m_tree->IsEditingLabel());
    EXPECT_EQ(m_dialog.heard, c.heard);
    EXPECT_EQ(std::u16string(m_tree->GetItemText(m_child).GetString()), c.text);
  }
}

TEST_F(TreeCtrlTest, EnsureVisibleOpensTheBranch) {
  const HTREEITEM deep = m_tree->InsertItem(u"Field team", m_child);
  EXPECT_FALSE(m_tree->IsExpanded(m_child));
  m_tree->EnsureVisible(deep);
  EXPECT_TRUE(m_tree->IsExpanded(m_child));
  m_tree->SetRedraw(FALSE);
  EXPECT_FALSE(m_widget->updatesEnabled());
  m_tree->SetRedraw(TRUE);
  EXPECT_TRUE(m_widget->updatesEnabled());
}

}  // namespace

namespace {

// How far to the right the row's reddish pixels reach, -1 when none shows.
int RedExtent(QTreeWidget* tree, HTREEITEM item) {
  const QImage shot = tree->viewport()->grab().toImage();
  const QRect row = tree->visualItemRect(reinterpret_cast<QTreeWidgetItem*>(item));
  int right = -1;
  for (int y = row.top(); y <= row.bottom(); ++y)
    for (int x = row.left(); x < shot.width(); ++x)
      if (const QRgb pixel = shot.pixel(x, y); qRed(pixel) > 150 && qGreen(pixel) < 90 && qBlue(pixel) < 90)
        right = std::max(right, x);
  return right;
}

}  // namespace

TEST_F(TreeCtrlTest, AnItemShowsInItsOwnColourAndFont) {
  EXPECT_EQ(RedExtent(m_widget, m_child), -1);
  ASSERT_TRUE(m_tree->SetItemTextColor(m_child, 0x0000FF));
  const int plain = RedExtent(m_widget, m_child);
  EXPECT_GT(plain, 0) << "the text is drawn in the item's colour";
  EXPECT_EQ(RedExtent(m_widget, m_root), -1) << "another item keeps the tree's colour";
  LOGFONT large{};
  large.lfHeight = -24;
  large.lfWeight = 700;
  ASSERT_TRUE(m_tree->SetItemFont(m_child, large));
  EXPECT_GT(RedExtent(m_widget, m_child), plain) << "the larger font reaches further";
  EXPECT_FALSE(m_tree->SetItemTextColor(TVI_ROOT, 0));
}
