#include "ZTViewCtrl/DragList.h"

#include <QMouseEvent>
#include <QTreeWidget>

#include <vector>

#include "platform/ui/Cursor.h"
#include "platform/ui/Tracker.h"

// The list's mouse while a row is dragged.
class CDragList::CMouse : public QObject {
public:
  CMouse(CDragList& list, QTreeWidget* widget) : m_list(list), m_widget(widget) {}

protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (!m_list.m_dragging) return false;
    if (event->type() != QEvent::MouseMove && event->type() != QEvent::MouseButtonRelease) return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    QPoint at = mouse->position().toPoint();
    if (auto* widget = qobject_cast<QWidget*>(object); widget && widget != m_widget) at = widget->mapTo(m_widget, at);
    const CPoint point(at.x(), at.y());
    if (event->type() == QEvent::MouseButtonRelease) {
      if (mouse->button() == Qt::LeftButton) m_list.DoMouseUp(point);
    } else if (mouse->buttons() & Qt::LeftButton) {
      m_list.DoMouseMove(point);
    } else {
      // The button went up where the list did not see it.
      m_list.DoMouseUp(point);
    }
    return true;
  }

private:
  CDragList& m_list;
  QTreeWidget* m_widget;
};

CDragList::CDragList(bool enableDrag) : m_enableDrag(enableDrag) {}

CDragList::~CDragList() {
  if (m_dragging) CImageList::EndDrag();
  if (auto* widget = qobject_cast<QTreeWidget*>(GetSafeHwnd()); widget && m_mouse) {
    widget->removeEventFilter(m_mouse.get());
    widget->viewport()->removeEventFilter(m_mouse.get());
  }
}

BOOL CDragList::SubclassDlgItem(int id, CWnd* dialog) {
  CWnd* item = dialog ? dialog->GetDlgItem(id) : nullptr;
  if (!item || !SubclassWindow(item->GetSafeHwnd())) return FALSE;
  SetDlgCtrlID(id);
  return TRUE;
}

BOOL CDragList::SubclassWindow(HWND widget) {
  if (!qobject_cast<QTreeWidget*>(widget)) return FALSE;
  Attach(widget);
  Watch();
  return TRUE;
}

void CDragList::Watch() {
  auto* widget = qobject_cast<QTreeWidget*>(GetSafeHwnd());
  if (!widget || m_mouse) return;
  m_mouse = std::make_unique<CMouse>(*this, widget);
  widget->installEventFilter(m_mouse.get());
  widget->viewport()->installEventFilter(m_mouse.get());
}

LRESULT CDragList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == OCM_NOTIFY) {
    const auto* notice = reinterpret_cast<const NMLISTVIEW*>(lParam);
    if (notice && notice->hdr.code == LVN_BEGINDRAG && notice->hdr.hwndFrom == GetSafeHwnd()) {
      BeginRowDrag(notice->iItem, CPoint(notice->ptAction.x, notice->ptAction.y));
      return 0;
    }
  }
  if (message == WM_DRAGLIST_CONTINUE) {
    ContinueDrag();
    return 0;
  }
  return CListCtrl::WindowProc(message, wParam, lParam);
}

void CDragList::BeginRowDrag(int item, CPoint start) {
  if (!m_enableDrag || m_dragging || item < 0 || item >= GetItemCount()) return;
  Watch();
  SetFocus();
  POINT topLeft{};
  m_dragImage.reset(CreateDragImage(item, &topLeft));
  m_dragging = true;
  m_dragItem = item;
  SetCapture(GetSafeHwnd());
  if (m_dragImage) m_dragImage->BeginDrag(0, CPoint(start.x - topLeft.x, start.y - topLeft.y));
  PostMessage(WM_DRAGLIST_CONTINUE);
}

void CDragList::ContinueDrag() {
  if (!m_dragging) return;
  UpdateWindow();
  CPoint at;
  GetCursorPos(&at);
  CImageList::DragEnter(nullptr, at);
}

void CDragList::DoMouseMove(CPoint point) {
  CImageList::DragShowNolock(FALSE);
  const int under = HitTest(point);
  for (int item = GetNextItem(-1, LVNI_SELECTED); item >= 0; item = GetNextItem(item, LVNI_SELECTED))
    if (item != under) SetItemState(item, 0, LVIS_SELECTED);
  if (under >= 0) SetItemState(under, LVIS_SELECTED, LVIS_SELECTED);
  Invalidate(FALSE);
  PostMessage(WM_DRAGLIST_CONTINUE);
}

void CDragList::DoMouseUp(CPoint point) {
  if (!m_dragging) return;
  CImageList::DragShowNolock(FALSE);
  int target = HitTest(point);
  if (target < 0) target = GetItemCount();
  CImageList::EndDrag();
  m_dragImage.reset();
  m_dragging = false;
  ReleaseCapture();
  EndDrag(target, m_dragItem);
}

void CDragList::EndDrag(int to, int from) {
  if (to == from || from < 0 || from >= GetItemCount()) return;
  const int columns = std::max(GetColumnCount(), 1);
  std::vector<CString> texts;
  for (int column = 0; column < columns; ++column) texts.push_back(GetItemText(from, column));
  const int image = GetItemImage(from);
  const DWORD_PTR data = GetItemData(from);
  DeleteItem(from);
  const int row = InsertItem(to, texts.front(), image);
  if (row < 0) return;
  SetItemData(row, data);
  for (int column = 1; column < columns; ++column) SetItemText(row, column, texts[size_t(column)]);
  for (int item = GetNextItem(-1, LVNI_SELECTED); item >= 0; item = GetNextItem(item, LVNI_SELECTED))
    SetItemState(item, 0, LVIS_SELECTED);
  SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

CDragger::~CDragger() {
  if (m_images) EndDrag();
}

BOOL CDragger::BeginDrag(CImageList* images, CSize hotSpot, DWORD value) {
  if (m_images) EndDrag();
  m_images.reset(images);
  m_value = value;
  m_entered = false;
  return m_images && m_images->BeginDrag(0, CPoint(hotSpot.cx, hotSpot.cy));
}

void CDragger::DragEnter(CWnd*) {
  if (!m_images || m_entered) return;
  CPoint at;
  GetCursorPos(&at);
  // The picture's window lies over the whole desktop, so it follows in screen coordinates.
  CImageList::DragEnter(nullptr, at);
  CImageList::DragMove(at);
  m_entered = true;
}

void CDragger::DragLeave(CWnd*) {
  if (!m_entered) return;
  CImageList::DragLeave(nullptr);
  m_entered = false;
}

void CDragger::EndDrag() {
  if (m_entered) DragLeave(nullptr);
  CImageList::EndDrag();
  m_images.reset();
}
