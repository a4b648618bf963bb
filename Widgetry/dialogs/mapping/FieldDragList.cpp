#include "Widgetry/FieldDragList.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTreeWidget>

#include "platform/ui/MsgMap.h"
#include "platform/ui/Tracker.h"

namespace {

constexpr UINT kKeyMask = MK_SHIFT | MK_CONTROL;
constexpr COLORREF kGreen = 0x00FF00;

UINT KeysOf(Qt::KeyboardModifiers modifiers) {
  return (modifiers & Qt::ShiftModifier ? MK_SHIFT : 0) | (modifiers & Qt::ControlModifier ? MK_CONTROL : 0);
}

// The field list a widget belongs to (the list or its viewport), or null.
CFieldDragList* ListAt(QWidget* widget) {
  for (; widget; widget = widget->parentWidget())
    if (qobject_cast<QTreeWidget*>(widget)) return dynamic_cast<CFieldDragList*>(CWnd::FromHandle(widget));
  return nullptr;
}

}  // namespace

// The list's mouse while it drags: every move and the release of the left button.
class CFieldDragList::CMouse : public QObject {
public:
  explicit CMouse(CFieldDragList& list) : m_list(list) {}

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (!m_list.m_dragging) return false;
    if (event->type() != QEvent::MouseMove && event->type() != QEvent::MouseButtonRelease) return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = mouse->globalPosition().toPoint();
    const UINT keys = KeysOf(mouse->modifiers());
    if (event->type() == QEvent::MouseMove) m_list.DragMove(CPoint(at.x(), at.y()), keys);
    else if (mouse->button() == Qt::LeftButton) m_list.DragEnd(CPoint(at.x(), at.y()), keys);
    return true;
  }

private:
  CFieldDragList& m_list;
};

BEGIN_MESSAGE_MAP(CFieldDragList, CListCtrl)
ON_MESSAGE(OCM_NOTIFY, OnReflectedNotify)
END_MESSAGE_MAP()

CFieldDragList::CFieldDragList(IFieldDragOwner* owner) : m_owner(owner) {}

CFieldDragList::~CFieldDragList() {
  if (m_dragging) CImageList::EndDrag();
}

BOOL CFieldDragList::SubclassDlgItem(int id, CWnd* dialog) {
  CWnd* item = dialog ? dialog->GetDlgItem(id) : nullptr;
  auto* tree = item ? qobject_cast<QTreeWidget*>(item->GetSafeHwnd()) : nullptr;
  if (!tree) return FALSE;
  Attach(tree);
  SetDlgCtrlID(id);
  m_mouse = std::make_unique<CMouse>(*this);
  tree->installEventFilter(m_mouse.get());
  tree->viewport()->installEventFilter(m_mouse.get());
  return TRUE;
}

LRESULT CFieldDragList::OnReflectedNotify(WPARAM, LPARAM lParam) {
  const auto* notice = reinterpret_cast<const NMLISTVIEW*>(lParam);
  if (notice && notice->hdr.code == LVN_BEGINDRAG && notice->hdr.hwndFrom == GetSafeHwnd())
    BeginDrag(notice->iItem, CPoint(notice->ptAction.x, notice->ptAction.y));
  return 0;
}

void CFieldDragList::SetDragMode(bool on) {
  if (on) {
    m_savedSelection.clear();
    for (int item = GetNextItem(-1, LVNI_SELECTED); item >= 0; item = GetNextItem(item, LVNI_SELECTED)) {
      m_savedSelection.push_back(item);
      SetItemState(item, 0, LVIS_SELECTED);
    }
    SetExtendedStyle(GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    UpdateWindow();
  } else {
    SetExtendedStyle(GetExtendedStyle() & ~LVS_EX_FULLROWSELECT);
    m_savedSelection.clear();
  }
  m_dragMode = on;
}

CImageList* CFieldDragList::CreateSelectionDragImage(CPoint& hotSpot) {
  CRect all;
  std::vector<int> selected;
  for (int item = GetNextItem(-1, LVNI_SELECTED); item >= 0; item = GetNextItem(item, LVNI_SELECTED)) {
    CRect label;
    if (!GetItemRect(item, &label, LVIR_LABEL)) continue;
    all = selected.empty() ? label : CRect(std::min(all.left, label.left), std::min(all.top, label.top),
                                           std::max(all.right, label.right), std::max(all.bottom, label.bottom));
    selected.push_back(item);
  }
  if (selected.empty() || all.IsRectEmpty()) return nullptr;
  QImage picture(all.Width(), all.Height(), QImage::Format_RGB32);
  picture.fill(QColor(0, 255, 0));
  {
    QPainter painter(&picture);
    for (int item : selected) {
      CRect label;
      GetItemRect(item, &label, LVIR_LABEL);
      painter.drawImage(label.left - all.left, label.top - all.top, GrabClient(label));
    }
  }
  auto images = std::make_unique<CImageList>();
  CBitmap bitmap;
  if (!images->Create(all.Width(), all.Height(), ILC_COLOR32 | ILC_MASK, 1, 0) || !bitmap.CreateFromPixels(picture) ||
      images->Add(&bitmap, kGreen) < 0)
    return nullptr;
  POINT cursor{};
  GetCursorPos(&cursor);
  ScreenToClient(&cursor);
  hotSpot = CPoint(cursor.x - all.left, cursor.y - all.top);
  return images.release();
}

void CFieldDragList::BeginDrag(int item, CPoint point) {
  if (m_dragging) CImageList::EndDrag();
  m_image.reset();
  m_dragging = false;
  m_dragItem = item;
  m_dropItem = -1;
  m_target = nullptr;
  if (item < 0 || !CanBeginDrag()) return;
  CPoint hotSpot;
  int selected = 0;
  for (int at = GetNextItem(-1, LVNI_SELECTED); at >= 0; at = GetNextItem(at, LVNI_SELECTED)) ++selected;
  if (selected < 2) {
    m_image.reset(CreateSelectionDragImage(hotSpot));
    CRect label;
    if (GetItemRect(item, &label, LVIR_LABEL)) hotSpot = CPoint(point.x - label.left, point.y - label.top);
  } else {
    // Several items: each one's own picture on white that is transparent.
    CRect all;
    std::vector<std::pair<int, CRect>> parts;
    for (int at = GetNextItem(-1, LVNI_SELECTED); at >= 0; at = GetNextItem(at, LVNI_SELECTED)) {
      CRect place;
      GetItemRect(at, &place, parts.empty() ? LVIR_BOUNDS : LVIR_LABEL);
      all = parts.empty() ? place : CRect(std::min(all.left, place.left), std::min(all.top, place.top),
                                          std::max(all.right, place.right), std::max(all.bottom, place.bottom));
      parts.emplace_back(at, place);
    }
    QImage picture(std::max(all.Width(), 1), std::max(all.Height(), 1), QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
      QPainter painter(&picture);
      for (const auto& [at, place] : parts) painter.drawImage(place.left - all.left, place.top - all.top, GrabClient(place));
    }
    m_image = std::make_unique<CImageList>();
    CBitmap bitmap;
    if (!m_image->Create(picture.width(), picture.height(), ILC_COLOR32 | ILC_MASK, 1, 0) ||
        !bitmap.CreateFromPixels(picture) || m_image->Add(&bitmap, 0xFFFFFF) < 0)
      m_image.reset();
    hotSpot = CPoint(point.x - all.left, point.y - all.top);
  }
  if (!m_image) return;
  if (m_owner) m_owner->SetListsDragMode(true);
  m_savedCursor = ::SetCursor(LoadCursor(nullptr, IDC_ARROW));
  m_image->BeginDrag(0, hotSpot);
  CPoint screen = point;
  ClientToScreen(&screen);
  CImageList::DragEnter(nullptr, screen);
  m_dragging = true;
  SetCapture(GetSafeHwnd());
}

void CFieldDragList::Highlight(CFieldDragList* list, int item, bool on) {
  if (!list || item < 0) return;
  list->SetDropHighlight(item, on);
  list->UpdateWindow();
}

bool CFieldDragList::CanDrop(UINT keys) {
  return m_target ? m_target->CanAcceptFrom(this, keys) : CanDropOutside(keys);
}

void CFieldDragList::DragMove(CPoint screen, UINT keys) {
  if (!m_dragging) return;
  keys &= kKeyMask;
  CImageList::DragMove(screen);
  CImageList::DragShowNolock(FALSE);
  bool changed = false;
  CFieldDragList* under = ListAt(QApplication::widgetAt(QPoint(screen.x, screen.y)));
  if (under != m_target) {
    Highlight(m_target, m_dropItem, false);
    m_dropItem = -1;
    m_target = under;
    changed = true;
  }
  if (m_target) {
    CPoint client = screen;
    m_target->ScreenToClient(&client);
    const int hit = m_target->HitTest(client);
    if (hit != m_dropItem) {
      Highlight(m_target, m_dropItem, false);
      m_dropItem = hit;
      Highlight(m_target, m_dropItem, true);
      changed = true;
    }
  }
  if (changed) ::SetCursor(LoadCursor(nullptr, CanDrop(keys) ? IDC_ARROW : IDC_NO));
  CImageList::DragShowNolock(TRUE);
}

void CFieldDragList::DragEnd(CPoint screen, UINT keys) {
  if (!m_dragging) return;
  keys &= kKeyMask;
  DragMove(screen, keys | MK_LBUTTON);
  m_dragging = false;
  if (GetCapture() == GetSafeHwnd()) ReleaseCapture();
  CImageList::DragLeave(nullptr);
  CImageList::EndDrag();
  ::SetCursor(m_savedCursor);
  m_savedCursor = nullptr;
  if (m_owner) m_owner->SetListsDragMode(false);
  Highlight(m_target, m_dropItem, false);
  if (CanDrop(keys)) {
    if (m_target) m_target->OnDropFrom(this, keys);
    else OnDropOutside(keys);
    if (m_owner) m_owner->RefreshOK();
  }
}
