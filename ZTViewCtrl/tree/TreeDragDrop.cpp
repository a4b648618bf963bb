// The Tree panel's rows dragged within the panel and onto it: a drag carries the ids of the
// selected rows' boxes in the rows' clipboard format; a drop on a row hands the boxes and the
// row to the host, which moves them under it, or copies them with Ctrl. A row never takes a drop
// of itself or of a box above it, and a search result is refused.
#include <QApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QTreeWidget>

#include "ZTChart/elements/chart/CZTElement.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/view/CZTView.h"
#include "ZTViewCtrl/TreeFrame.h"
#include "ZTViewCtrl/TreePositionsFormat.h"
#include "ZTViewCtrl/ITreePanelEdit.h"
#include "vlx/XChPosition.h"

namespace {

// The largest drag data taken: far more ids than any chart has boxes.
constexpr size_t kLargestDrag = size_t(64) << 20;

UINT SearchFormat() {
  static const UINT format = RegisterClipboardFormat(u"CF_Zentara5.searchfmt");
  return format;
}

}  // namespace

CTreeViewDropTarget::CTreeViewDropTarget(CTreeView& view) : m_view(view) {}

DROPEFFECT CTreeViewDropTarget::OnDragEnter(CWnd*, COleDataObject* data, DWORD keyState, CPoint point) {
  return m_view.OnDragEnter(data, keyState, point);
}

DROPEFFECT CTreeViewDropTarget::OnDragOver(CWnd*, COleDataObject* data, DWORD keyState, CPoint point) {
  return m_view.OnDragOver(data, keyState, point);
}

void CTreeViewDropTarget::OnDragLeave(CWnd*) { m_view.OnDragLeave(); }

BOOL CTreeViewDropTarget::OnDrop(CWnd*, COleDataObject* data, DROPEFFECT effect, CPoint point) {
  return m_view.OnDrop(data, effect, point);
}

// Dragging -----------------------------------------------------------------------------------

bool CTreeView::MakeDragData(COleDataSource& source) const {
  std::vector<LONG> ids;
  for (HTREEITEM item : GetSelectedItems())
    if (XChPosition* position = GetTreeItemPosition(item)) ids.push_back(position->GetId());
  if (ids.empty()) return false;
  source.CacheGlobalData(CLIPFORMAT(getClipboardFormat()), EncodeTreePositions(ids));
  return true;
}

DROPEFFECT CTreeView::OnBeginDrag(CPoint point) {
  auto* tree = qobject_cast<QTreeWidget*>(GetSafeHwnd());
  COleDataSource source;
  if (!tree || RestrictedMode() != 0 || !MakeDragData(source)) return DROPEFFECT_NONE;
  // The row under the pointer goes with it.
  if (QTreeWidgetItem* row = tree->itemAt(QPoint(point.x, point.y))) {
    const QRect rect = tree->visualItemRect(row);
    source.SetDragImage(tree->viewport()->grab(rect).toImage(), point.x - rect.left(), point.y - rect.top());
  }
  return source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK);
}

// Dropping -----------------------------------------------------------------------------------

QPoint CTreeView::RowPoint(CPoint point) const {
  auto* tree = qobject_cast<QTreeWidget*>(GetSafeHwnd());
  return tree ? tree->viewport()->mapFrom(tree, QPoint(point.x, point.y)) : QPoint(point.x, point.y);
}

XChPosition* CTreeView::findPossibleDropTarget(CPoint point, long excluded, bool anyRow, HTREEITEM row) const {
  auto* tree = qobject_cast<QTreeWidget*>(GetSafeHwnd());
  if (!tree) return nullptr;
  if (row) {
    const QRect rect = tree->visualItemRect(reinterpret_cast<QTreeWidgetItem*>(row));
    const QPoint at = RowPoint(point);
    if (rect.isValid() && at.y() >= rect.top() && at.y() <= rect.bottom()) {
      XChPosition* position = GetTreeItemPosition(row);
      return position && position->GetId() != excluded ? position : nullptr;
    }
    if (!IsExpanded(row)) return nullptr;
  }
  for (HTREEITEM child = row ? GetChildItem(row) : GetRootItem(); child; child = GetNextSiblingItem(child)) {
    XChPosition* position = GetTreeItemPosition(child);
    // The excluded box's row and everything below it take no drop of it.
    if (!anyRow && position && position->GetId() == excluded) continue;
    if (XChPosition* found = findPossibleDropTarget(point, excluded, anyRow, child)) return found;
  }
  return nullptr;
}

void CTreeView::MarkDropTarget(XChPosition* target) {
  m_dropTarget = XPtr<XChPosition>(target);
  SelectDropTarget(target ? GetItemOfPosition(target) : nullptr);
}

DROPEFFECT CTreeView::OnDragEnter(COleDataObject* data, DWORD keyState, CPoint point) {
  MarkDropTarget(nullptr);
  m_dragged.Clear();
  CZTView* view = m_pApp ? m_pApp->getActiveView() : nullptr;
  if (!view || !data) return DROPEFFECT_NONE;
  std::vector<BYTE> bytes;
  if (data->IsDataAvailable(CLIPFORMAT(getClipboardFormat()))) {
    std::vector<LONG> ids;
    // Another process's data: a count beyond it refuses the whole drop, ids without a row are
    // passed over.
    if (data->GetData(CLIPFORMAT(getClipboardFormat()), bytes, kLargestDrag) && DecodeTreePositions(bytes.data(), bytes.size(), ids))
      for (LONG id : ids)
        if (XChPosition* position = GetPositionByID(id)) m_dragged.AddItemRef(position);
  } else if (!data->IsDataAvailable(CLIPFORMAT(SearchFormat())) && m_pTreeEdit && m_pTreeEdit->isPasteAvailable(data)) {
    // The chart's selection moves when it holds boxes only.
    CZTSelection* selection = view->GetSelection();
    CXPositionList boxes;
    bool onlyBoxes = selection && !selection->IsEmpty();
    if (onlyBoxes) {
      const CZTElementList& elements = selection->GetSelectionList();
      for (int i = 0; i < elements.GetCount() && onlyBoxes; ++i) {
        auto* position = dynamic_cast<XChPosition*>(elements.GetAt(i)->GetXObj());
        if (position) boxes.AddItemRef(position);
        else onlyBoxes = false;
      }
    }
    if (onlyBoxes)
      for (XChPosition* position : boxes) m_dragged.AddItemRef(position);
  }
  return OnDragOver(data, keyState, point);
}

DROPEFFECT CTreeView::OnDragOver(COleDataObject*, DWORD keyState, CPoint point) {
  CZTView* view = m_pApp ? m_pApp->getActiveView() : nullptr;
  if (!view) return DROPEFFECT_NONE;
  m_dragKeyState = keyState;
  XChPosition* target = nullptr;
  if (m_dragged.GetCount() > 0) {
    if (keyState & MK_CONTROL) {
      target = findPossibleDropTarget(point, -1, true, nullptr);
    } else {
      for (XChPosition* position : m_dragged) {
        target = findPossibleDropTarget(point, position->GetId(), false, nullptr);
        if (!target) break;
      }
    }
  }
  MarkDropTarget(target);
  if (!target) return DROPEFFECT_NONE;
  return (keyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

void CTreeView::OnDragLeave() { MarkDropTarget(nullptr); }

BOOL CTreeView::OnDrop(COleDataObject*, DROPEFFECT, CPoint) {
  const bool dropped = m_dragged.GetCount() > 0 && m_dropTarget && m_pTreeEdit;
  XPtr<XChPosition> target = m_dropTarget;
  MarkDropTarget(nullptr);
  if (dropped) m_pTreeEdit->dropPositions(target.get(), &m_dragged, m_dragKeyState);
  m_dragged.Clear();
  return dropped;
}
