// Lists and trees that drag their items to each other, on the offscreen desktop with replayed drags.
#include <gtest/gtest.h>

#include <QMimeData>
#include <QTreeWidget>
#include <iterator>
#include <optional>
#include <unistd.h>

#include "ZTViewCtrl/DragList.h"
#include "ZTViewCtrl/XOleDragCtrls.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ScrollView.h"

namespace {

constexpr int IDC_LEFT = 1301, IDC_RIGHT = 1302, IDC_TREE_A = 1303, IDC_TREE_B = 1304;
constexpr DLGITEMTEMPLATE kDragItems[] = {{EDlgItemKind::ListView, IDC_LEFT, u"", 0, 0, 120, 100, LVS_REPORT},
                                      {EDlgItemKind::ListView, IDC_RIGHT, u"", 130, 0, 120, 100, LVS_REPORT},
                                      {EDlgItemKind::TreeView, IDC_TREE_A, u"", 0, 110, 120, 100, 0},
                                      {EDlgItemKind::TreeView, IDC_TREE_B, u"", 130, 110, 120, 100, 0}};
constexpr DLGTEMPLATE kDragDialog{0, u"Drag", WS_POPUP, 260, 220, u"MS Shell Dlg", 8, kDragItems, std::size(kDragItems)};

// What reached a controller.
struct CHeard {
  std::vector<uint32_t> added, moved;
  int foreign = 0, none = 0;
  DROPEFFECT lastOver = DROPEFFECT_NONE;
  HTREEITEM dropItem = nullptr;
  CPoint start;
};

class CListHeard : public CDragController {
public:
  CListHeard(CXOleDragListCtrl* list, CHeard& heard, bool onlySource = false)
      : CDragController(list, onlySource), m_heard(heard) {}
  DROPEFFECT doDragOver(COleDataObject* data, DWORD keys, CPoint point) override {
    return m_heard.lastOver = CDragController::doDragOver(data, keys, point);
  }
  BOOL addItems(CDragInfo& info, CPoint) override {
    m_heard.added = info.values;
    m_heard.start = info.start;
    return TRUE;
  }
  BOOL moveItems(CDragInfo& info, CPoint) override {
    m_heard.moved = info.values;
    return TRUE;
  }
  BOOL foreignDataDrop(COleDataObject*, DROPEFFECT, CPoint) override { return ++m_heard.foreign, TRUE; }
  void onDragNone() override { ++m_heard.none; }

private:
  CHeard& m_heard;
};

class CTreeHeard : public CTreeDragController {
public:
  CTreeHeard(CXOleDragTreeCtrl* tree, CHeard& heard) : CTreeDragController(tree), m_heard(heard) {}
  DROPEFFECT doDragOver(COleDataObject* data, DWORD keys, CPoint point) override {
    return m_heard.lastOver = CTreeDragController::doDragOver(data, keys, point);
  }
  BOOL addItems(CDragInfo& info, CPoint) override {
    m_heard.added = info.values;
    m_heard.dropItem = info.dropItem;
    return TRUE;
  }
  BOOL foreignDataDrop(COleDataObject*, DROPEFFECT, CPoint, HTREEITEM item) override {
    m_heard.dropItem = item;
    return ++m_heard.foreign, TRUE;
  }
  void onDragNone() override { ++m_heard.none; }
  // Scrolls near the edges by itself.
  bool scrollsItself = false;
  DROPEFFECT doDragScroll(DWORD keys, CPoint point) override {
    return scrollsItself ? DROPEFFECT_SCROLL : CTreeDragController::doDragScroll(keys, point);
  }

private:
  CHeard& m_heard;
};

// Keeps the scroll messages it is sent.
class CScrollTree : public CXOleDragTreeCtrl {
public:
  std::vector<std::pair<UINT, WPARAM>> scrolls;

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_HSCROLL || message == WM_VSCROLL) scrolls.emplace_back(message, wParam);
    return CXOleDragTreeCtrl::WindowProc(message, wParam, lParam);
  }
};

// Two lists of three rows (data 11, 12, 13 and 21, 22, 23) and two trees of three items.
struct CDragDialog : CDialog {
  CXOleDragListCtrl left, right;
  CScrollTree treeA, treeB;
  CHeard leftHeard, rightHeard, treeAHeard, treeBHeard;

  CDragDialog() : CDialog(kDragDialog) {
    Create();
    ShowWindow(SW_SHOW);
    EXPECT_TRUE(left.SubclassDlgItem(IDC_LEFT, this));
    EXPECT_TRUE(right.SubclassDlgItem(IDC_RIGHT, this));
    EXPECT_TRUE(treeA.SubclassDlgItem(IDC_TREE_A, this));
    EXPECT_TRUE(treeB.SubclassDlgItem(IDC_TREE_B, this));
    int base = 10;
    for (CXOleDragListCtrl* list : {&left, &right}) {
      list->InsertColumn(0, u"Name", LVCFMT_LEFT, 100);
      for (const WCHAR* name : {u"Anna", u"Ben", u"Cleo"}) {
        const int row = list->InsertItem(list->GetItemCount(), name);
        list->SetItemData(row, DWORD_PTR(++base));
      }
      base = 20;
    }
    base = 100;
    for (CXOleDragTreeCtrl* tree : {static_cast<CXOleDragTreeCtrl*>(&treeA), static_cast<CXOleDragTreeCtrl*>(&treeB)}) {
      for (const WCHAR* name : {u"Board", u"Sales", u"Staff"}) tree->SetItemData(tree->InsertItem(name), DWORD_PTR(++base));
      base = 200;
    }
    left.setDragController(new CListHeard(&left, leftHeard));
    right.setDragController(new CListHeard(&right, rightHeard));
    treeA.doInitController(new CTreeHeard(&treeA, treeAHeard));
    treeB.doInitController(new CTreeHeard(&treeB, treeBHeard));
  }
  ~CDragDialog() override {
    SetDragRunner({});
    DestroyWindow();
  }

  static CPoint RowPoint(CListCtrl& list, int row) {
    CRect rect;
    list.GetItemRect(row, &rect, LVIR_BOUNDS);
    return rect.CenterPoint();
  }
  static CPoint ItemPoint(CXOleDragTreeCtrl& tree, HTREEITEM item) {
    auto* widget = qobject_cast<QTreeWidget*>(tree.GetSafeHwnd());
    QRect area = widget->visualItemRect(reinterpret_cast<QTreeWidgetItem*>(item));
    const QPoint centre = widget->viewport()->mapTo(widget, area.center());
    return CPoint(centre.x(), centre.y());
  }
};

TEST(XOleDragCtrlsTest, ListDragsAddToAnotherListAndMoveInItsOwn) {
  CDragDialog dialog;
  dialog.left.SelectItem(0);
  dialog.left.SelectItem(2);
  const CPoint over = CDragDialog::RowPoint(dialog.right, 1);
  SetDragRunner(ReplayingDragRunner({{&dialog.right, over}, {&dialog.right, over}}));
  dialog.left.BeginOleDrag(0, CPoint(5, 7));
  EXPECT_EQ(dialog.rightHeard.lastOver, DROPEFFECT_COPY);
  EXPECT_EQ(dialog.rightHeard.added, (std::vector<uint32_t>{11, 13}));
  EXPECT_EQ(dialog.rightHeard.start, CPoint(5, 7));
  EXPECT_TRUE(dialog.leftHeard.moved.empty());
  EXPECT_EQ(dialog.leftHeard.none, 0);
  EXPECT_FALSE(dialog.left.isMyDrag()) << "the drag's end clears it";
  EXPECT_EQ(dialog.left.getSelectedCount(), 0) << "a drag clears the source's selection";
  EXPECT_EQ(dialog.right.GetItemState(1, LVIS_DROPHILITED), 0u) << "the drop removes the highlight";

  dialog.left.SelectItem(1);
  const CPoint own = CDragDialog::RowPoint(dialog.left, 2);
  SetDragRunner(ReplayingDragRunner({{&dialog.left, own}, {&dialog.left, own}}));
  dialog.left.BeginOleDrag(1, own);
  EXPECT_EQ(dialog.leftHeard.lastOver, DROPEFFECT_MOVE);
  EXPECT_EQ(dialog.leftHeard.moved, (std::vector<uint32_t>{12}));
}

TEST(XOleDragCtrlsTest, DragsThatEndWithoutDropTellTheSource) {
  CDragDialog dialog;
  // A source-only list refuses its own items and another list's alike.
  dialog.left.setDragController(new CListHeard(&dialog.left, dialog.leftHeard, true));
  const CPoint own = CDragDialog::RowPoint(dialog.left, 2);
  SetDragRunner(ReplayingDragRunner({{&dialog.left, own}, {&dialog.left, own}}));
  dialog.left.BeginOleDrag(0, own);
  EXPECT_TRUE(dialog.leftHeard.moved.empty());
  EXPECT_EQ(dialog.leftHeard.none, 1);
  SetDragRunner(ReplayingDragRunner({{&dialog.left, own}, {&dialog.left, own}}));
  dialog.right.BeginOleDrag(0, CPoint(1, 1));
  EXPECT_TRUE(dialog.leftHeard.added.empty());
  EXPECT_EQ(dialog.rightHeard.none, 1);

  // A cancelled drag (Escape: the desktop's loop ends with no effect).
  SetDragRunner([](QMimeData* data, DROPEFFECT, COleDropSource&) {
    delete data;
    return DROPEFFECT_NONE;
  });
  dialog.treeA.BeginOleDrag(dialog.treeA.GetRootItem(), CPoint(1, 1));
  EXPECT_EQ(dialog.treeAHeard.none, 1);
}

TEST(XOleDragCtrlsTest, OnlyOneListDragRunsAtATime) {
  CDragDialog dialog;
  int runs = 0;
  SetDragRunner([&](QMimeData* data, DROPEFFECT, COleDropSource&) {
    delete data;
    if (++runs == 1) dialog.right.BeginOleDrag(0, CPoint(1, 1));
    return DROPEFFECT_NONE;
  });
  dialog.left.BeginOleDrag(0, CPoint(1, 1));
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(dialog.right.isMyDrag());
  dialog.right.BeginOleDrag(0, CPoint(1, 1));
  EXPECT_EQ(runs, 2) << "the flag is reset at the drag's end";
}

TEST(XOleDragCtrlsTest, TreeDropHighlightsAndPassesTheItemUnderThePointer) {
  CDragDialog dialog;
  HTREEITEM sales = dialog.treeB.GetNextSiblingItem(dialog.treeB.GetRootItem());
  const CPoint over = CDragDialog::ItemPoint(dialog.treeB, sales);
  HTREEITEM highlighted = nullptr;
  SetDragRunner([&](QMimeData* mime, DROPEFFECT allowed, COleDropSource& source) {
    std::unique_ptr<QMimeData> owned(mime);
    COleDataObject data;
    data.Attach(mime);
    uint32_t stamp = 99;
    EXPECT_TRUE(CXOleDragTreeCtrl::isOleDragTreeInfoAvailable(&data, stamp));
    EXPECT_EQ(stamp, 0u);
    COleDropTarget* target = COleDropTarget::FromWindow(&dialog.treeB);
    target->DragEnter(data, MK_LBUTTON, over);
    highlighted = dialog.treeB.GetDropHilightItem();
    const bool taken = target->Drop(data, DROPEFFECT_COPY, over);
    (void)allowed;
    (void)source;
    return taken ? DROPEFFECT_COPY : DROPEFFECT_NONE;
  });
  dialog.treeA.BeginOleDrag(dialog.treeA.GetRootItem(), CPoint(1, 1));
  EXPECT_EQ(highlighted, sales);
  EXPECT_EQ(dialog.treeBHeard.lastOver, DROPEFFECT_COPY);
  EXPECT_EQ(dialog.treeBHeard.added, (std::vector<uint32_t>{101}));
  EXPECT_EQ(dialog.treeBHeard.dropItem, sales);
  EXPECT_EQ(dialog.treeB.GetDropHilightItem(), nullptr);
}

// Bytes of a record: the four fields, a count, values, then a process id.
std::vector<BYTE> DragRecordBytes(uint32_t count16, std::vector<uint32_t> values, std::optional<uint32_t> pid, uint32_t count32 = 0) {
  CDragRecord record;
  record.values = std::move(values);
  std::vector<BYTE> bytes = record.Write();
  bytes.resize(bytes.size() - 4 - 2 - 4 * record.values.size());
  bytes.push_back(BYTE(count16));
  bytes.push_back(BYTE(count16 >> 8));
  if (count16 == 0xFFFF)
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(BYTE(count32 >> shift));
  for (uint32_t value : record.values)
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(BYTE(value >> shift));
  if (pid)
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(BYTE(*pid >> shift));
  return bytes;
}

TEST(XOleDragCtrlsTest, RecordsWithBadCountsOrOfAnotherProcess) {
  const uint32_t self = uint32_t(::getpid());
  const struct {
    const char* what;
    std::vector<BYTE> bytes;
    bool added, foreign;
  } cases[] = {
      {"a good record", DragRecordBytes(2, {5, 6}, self), true, false},
      {"a long count", DragRecordBytes(0xFFFF, {5}, self, 1), true, false},
      {"another process's", DragRecordBytes(1, {5}, self + 1), false, true},
      {"a count past the end", DragRecordBytes(3, {5, 6}, self), false, false},
      {"a long count past the end", DragRecordBytes(0xFFFF, {5}, self, 0x40000000), false, false},
      {"no process id", DragRecordBytes(1, {5}, std::nullopt), false, false},
      {"short of the count", std::vector<BYTE>(15, 0), false, false},
      {"empty", {}, false, false},
  };
  for (const auto& each : cases) {
    for (const bool tree : {false, true}) {
      CDragDialog dialog;
      QMimeData mime;
      const CLIPFORMAT format = tree ? CXOleDragTreeCtrl::getClipboardFormat() : CXOleDragListCtrl::getClipboardFormat();
      const CString type = GetClipboardFormatMimeType(format);
      mime.setData(QString::fromUtf16(type.GetString(), type.GetLength()),
                   QByteArray(reinterpret_cast<const char*>(each.bytes.data()), qsizetype(each.bytes.size())));
      COleDataObject data;
      data.Attach(&mime);
      CWnd* window = tree ? static_cast<CWnd*>(&dialog.treeB) : &dialog.right;
      CHeard& heard = tree ? dialog.treeBHeard : dialog.rightHeard;
      const BOOL taken = COleDropTarget::FromWindow(window)->Drop(data, DROPEFFECT_COPY, CPoint(2, 2));
      EXPECT_EQ(bool(taken), each.added || each.foreign) << each.what << (tree ? " (tree)" : " (list)");
      EXPECT_EQ(!heard.added.empty(), each.added) << each.what << (tree ? " (tree)" : " (list)");
      EXPECT_EQ(heard.foreign, each.foreign ? 1 : 0) << each.what << (tree ? " (tree)" : " (list)");
    }
  }
}

TEST(XOleDragCtrlsTest, TreeControllerScrollsNearTheEdges) {
  const int delay = COleDropTarget::nScrollDelay, interval = COleDropTarget::nScrollInterval;
  COleDropTarget::nScrollDelay = COleDropTarget::nScrollInterval = 0;
  CDragDialog dialog;
  auto* controller = new CTreeHeard(&dialog.treeB, dialog.treeBHeard);
  controller->scrollsItself = true;
  dialog.treeB.setDragController(controller);
  CRect client;
  dialog.treeB.GetClientRect(&client);
  const int inset = COleDropTarget::nScrollInset;
  const struct {
    CPoint at;
    std::vector<std::pair<UINT, WPARAM>> sent;
  } cases[] = {
      {client.CenterPoint(), {}},
      {CPoint(client.CenterPoint().x, client.top + 1), {{WM_VSCROLL, SB_LINEUP}}},
      {CPoint(client.CenterPoint().x, client.bottom - 2), {{WM_VSCROLL, SB_LINEDOWN}}},
      {CPoint(client.left + inset / 2, client.CenterPoint().y), {{WM_HSCROLL, SB_LINELEFT}}},
      {CPoint(client.right - 2, client.bottom - 2), {{WM_HSCROLL, SB_LINERIGHT}, {WM_VSCROLL, SB_LINEDOWN}}},
      {CPoint(client.right + 5, client.CenterPoint().y), {}},
  };
  QMimeData mime;
  COleDataObject data;
  data.Attach(&mime);
  COleDropTarget* target = COleDropTarget::FromWindow(&dialog.treeB);
  for (const auto& each : cases) {
    dialog.treeB.scrolls.clear();
    const DROPEFFECT effect = target->DragEnter(data, MK_LBUTTON, each.at);
    EXPECT_EQ(dialog.treeB.scrolls, each.sent) << each.at.x << "," << each.at.y;
    EXPECT_EQ(effect, each.sent.empty() ? DROPEFFECT_NONE : DROPEFFECT_MOVE) << each.at.x << "," << each.at.y;
    target->DragLeave();
  }
  // A controller that answers otherwise does not scroll.
  controller->scrollsItself = false;
  dialog.treeB.scrolls.clear();
  target->DragEnter(data, MK_LBUTTON, CPoint(client.CenterPoint().x, client.top + 1));
  EXPECT_TRUE(dialog.treeB.scrolls.empty());
  target->DragLeave();
  COleDropTarget::nScrollDelay = delay;
  COleDropTarget::nScrollInterval = interval;
}

TEST(XOleDragCtrlsTest, ListHelpersRemoveRows) {
  CDragDialog dialog;
  dialog.left.SetItemData(1, 0);
  EXPECT_EQ(dialog.left.RemoveNullDataItems(), 1);
  EXPECT_EQ(dialog.left.GetItemCount(), 2);
  EXPECT_FALSE(dialog.left.SelectItem(2));
  EXPECT_EQ(dialog.left.getFirstSelectedIndex(), -1);
  CXOleDragListCtrl::CDragInfo info;
  info.values = {13, 99};
  dialog.left.SetDragInfo(&info);
  EXPECT_EQ(dialog.left.RemoveDragInfoItems(), 1);
  dialog.left.SetDragInfo(nullptr);
  EXPECT_EQ(dialog.left.GetItemText(0, 0), CString(u"Anna"));
  EXPECT_EQ(dialog.left.GetItemCount(), 1);
}

TEST(XOleDragCtrlsTest, DragListMovesARowWithItsTextsAndData) {
  CDialog dialog(kDragDialog);
  dialog.Create();
  CDragList list;
  ASSERT_TRUE(list.SubclassDlgItem(IDC_LEFT, &dialog));
  list.InsertColumn(0, u"Name", LVCFMT_LEFT, 60);
  list.InsertColumn(1, u"Title", LVCFMT_LEFT, 60);
  const auto fill = [&] {
    list.DeleteAllItems();
    int data = 0;
    for (const WCHAR* name : {u"Anna", u"Ben", u"Cleo"}) {
      const int row = list.InsertItem(list.GetItemCount(), name);
      list.SetItemText(row, 1, name == CString(u"Ben") ? u"Clerk" : u"");
      list.SetItemData(row, DWORD_PTR(++data));
    }
  };
  const auto order = [&] {
    CString names;
    for (int row = 0; row < list.GetItemCount(); ++row) names += list.GetItemText(row, 0) + u" ";
    return names;
  };
  const struct {
    int to, from;
    const char16_t* order;
  } cases[] = {{1, 1, u"Anna Ben Cleo "}, {0, 1, u"Ben Anna Cleo "}, {3, 1, u"Anna Cleo Ben "}, {3, 0, u"Ben Cleo Anna "}};
  for (const auto& each : cases) {
    fill();
    list.EndDrag(each.to, each.from);
    EXPECT_EQ(order(), CString(each.order)) << each.to << " from " << each.from;
    const int ben = CString(each.order).Find(u"Ben") / 5;
    EXPECT_EQ(list.GetItemText(ben, 1), CString(u"Clerk"));
    EXPECT_EQ(list.GetItemData(ben), DWORD_PTR(2));
  }

  // Released over no row: the row goes to the end.
  fill();
  list.BeginRowDrag(0, CDragDialog::RowPoint(list, 0));
  ASSERT_TRUE(list.IsDragging());
  CRect last;
  list.GetItemRect(2, &last, LVIR_BOUNDS);
  list.DoMouseUp(CPoint(last.left + 5, last.bottom + 10));
  EXPECT_FALSE(list.IsDragging());
  EXPECT_EQ(order(), CString(u"Ben Cleo Anna "));
  EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);
  dialog.DestroyWindow();
}

}  // namespace
