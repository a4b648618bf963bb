#include "sheets/designer/DragManager.h"

#include <algorithm>

#include "platform/gdi/CDC.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Tracker.h"
#include "platform/ui/Wnd.h"
#include "sheets/designer/LayoutItems.h"
#include "vlx/XIterator.h"

namespace {
constexpr COLORREF kDragMaskWhite = 0xFFFFFF;
}

// --- Participants ---

CDragIntrerface::CDragIntrerface(CDragManager* manager) : m_manager(manager) {
  if (m_manager) m_manager->m_participants.push_back(this);
}

CDragIntrerface::~CDragIntrerface() {
  if (m_manager) std::erase(m_manager->m_participants, this);
}

CWnd* CDragIntrerface::dragWindow() { return dynamic_cast<CWnd*>(this); }

void CDragIntrerface::forwardMouseMove(UINT flags, int x, int y) {
  CWnd* wnd = dragWindow();
  if (!m_manager || !wnd) return;
  CPoint point(x, y);
  wnd->ClientToScreen(&point);
  m_manager->moveDrag(flags, point.x, point.y, this);
}

void CDragIntrerface::forwardMouseUp(int x, int y) {
  CWnd* wnd = dragWindow();
  if (!m_manager || !wnd) return;
  CPoint point(x, y);
  wnd->ClientToScreen(&point);
  m_manager->endDrag(point.x, point.y);
}

// --- The manager ---

CDragManager::~CDragManager() {
  for (CDragIntrerface* participant : m_participants) participant->m_manager = nullptr;
  if (m_state == kDragging) CImageList::EndDrag();
}

CDragIntrerface* CDragManager::at(int index) const {
  return index >= 0 && index < int(m_participants.size()) ? m_participants[index] : nullptr;
}

int CDragManager::indexOf(CDragIntrerface* participant) const {
  const auto it = std::find(m_participants.begin(), m_participants.end(), participant);
  return it == m_participants.end() ? -1 : int(it - m_participants.begin());
}

void CDragManager::makeImage(CDragIntrerface* participant, const CRect& rect) {
  m_images = CImageList();
  m_images.Create(m_size.cx, m_size.cy, ILC_MASK | ILC_COLOR8, 1, 1);
  CBitmap bitmap;
  bitmap.CreateBitmap(m_size.cx, m_size.cy);
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap* old = dc.SelectObject(&bitmap);
  dc.FillSolidRect(0, 0, m_size.cx, m_size.cy, kDragMaskWhite);
  participant->drawDragItem(&dc, m_dragged.get(), CRect(0, 0, rect.Width(), rect.Height()));
  dc.SelectObject(old);
  m_images.Add(&bitmap, kDragMaskWhite);
  m_images.BeginDrag(0, m_hotSpot);
}

void CDragManager::beginDrag(UINT flags, int x, int y, CDragIntrerface* participant) {
  const int index = indexOf(participant);
  CWnd* wnd = participant ? participant->dragWindow() : nullptr;
  if (m_state == kDragging || !wnd || index < 0) return;
  m_target = m_source = index;
  CPoint point(x, y);
  wnd->ScreenToClient(&point);
  CRect rect;
  XPtr<vlx::XObj> item;
  if (!participant->hitTestDragItem(point.x, point.y, item, rect) || !item) {
    m_state = kRefused;
    return;
  }
  m_dragged = item;
  m_size = CSize(std::max(rect.Width(), 1), std::max(rect.Height(), 1));
  m_hotSpot = CPoint(point.x - rect.left, point.y - rect.top);
  makeImage(participant, rect);
  m_state = kDragging;
  SetCapture(wnd->GetSafeHwnd());
  moveDrag(flags, x, y, participant);
}

void CDragManager::moveDrag(UINT flags, int x, int y, CDragIntrerface* participant) {
  const bool down = flags & MK_LBUTTON;
  if (m_state == kRefused) {
    if (!down) m_state = kIdle;
    return;
  }
  if (m_state == kIdle) {
    CWnd* wnd = participant ? participant->dragWindow() : nullptr;
    if (!down || !wnd) return;
    CPoint press = participant->pressPoint();
    wnd->ClientToScreen(&press);
    beginDrag(flags, press.x, press.y, participant);
    // The pointer has moved on from the press: the item follows it at once.
    if (m_state == kDragging && CPoint(x, y) != press) moveDrag(flags, x, y, participant);
    return;
  }
  CImageList::DragLeave(nullptr);
  if (!down) return endDrag(x, y);
  CDragIntrerface* current = target();
  CRect window;
  current->dragWindow()->GetWindowRect(&window);
  const CRect image(x - m_hotSpot.x, y - m_hotSpot.y, x - m_hotSpot.x + m_size.cx, y - m_hotSpot.y + m_size.cy);
  const bool inside = image.left >= window.left && image.top >= window.top && image.right <= window.right &&
                      image.bottom <= window.bottom;
  if (!inside)
    for (int i = 0; i < int(m_participants.size()); ++i) {
      CWnd* other = i == m_target ? nullptr : m_participants[i]->dragWindow();
      CRect rect;
      if (!other) continue;
      other->GetWindowRect(&rect);
      if (!rect.PtInRect(CPoint(x, y))) continue;
      ReleaseCapture();
      current->onDragLeave();
      m_target = i;
      current = m_participants[i];
      SetCapture(other->GetSafeHwnd());
      break;
    }
  CPoint point(x, y);
  current->dragWindow()->ScreenToClient(&point);
  current->onDragOver(point.x, point.y, m_dragged.get(), m_target == m_source);
  CImageList::DragEnter(nullptr, CPoint(x, y));
  CImageList::DragMove(CPoint(x, y));
}

void CDragManager::endDrag(int x, int y) {
  if (m_state == kRefused) m_state = kIdle;
  if (m_state != kDragging) return;
  ReleaseCapture();
  CDragIntrerface* to = target();
  CDragIntrerface* from = source();
  XPtr<vlx::XObj> dragged = m_dragged;
  CImageList::EndDrag();
  finish();
  CPoint point(x, y);
  to->dragWindow()->ScreenToClient(&point);
  to->onDrop(dragged.get(), point.x, point.y, to == from);
  if (to != from && from && !isSingleSubBox(dragged.get())) {
    from->onItemDraggedOut(dragged.get());
    to->onItemDraggedIn(dragged.get());
  }
}

void CDragManager::finish() {
  m_dragged = nullptr;
  m_images = CImageList();
  m_state = kIdle;
}

std::vector<XPtr<vlxl6::ILSItem>> CDragManager::itemsOf(vlx::XObj* object) {
  std::vector<XPtr<vlxl6::ILSItem>> items;
  if (!object) return items;
  if (vlxl6::ILSItem* item = object->QueryLayoutItem()) {
    items.push_back(XPtr<vlxl6::ILSItem>(item));
    return items;
  }
  XIterator* list = object->QueryIterator();
  if (!list) return items;
  list->Restart();
  for (XPtr<vlx::XObj> element; list->GetNext(&element) && element;)
    if (vlxl6::ILSItem* item = element->QueryLayoutItem()) items.push_back(XPtr<vlxl6::ILSItem>(item));
  list->Restart();
  return items;
}

XPtr<vlx::XObj> CDragManager::collection(const std::vector<XPtr<vlxl6::ILSItem>>& items) {
  if (items.size() == 1) return XPtr<vlx::XObj>(static_cast<vlx::XObj*>(items.front().get()));
  XPtr<CStdListIterator> list(new CStdListIterator());
  for (const auto& item : items) list->push_back(XPtr<vlx::XObj>(static_cast<vlx::XObj*>(item.get())));
  return XPtr<vlx::XObj>(static_cast<vlx::XObj*>(static_cast<XIterator*>(list.get())));
}

bool CDragManager::hasSeveralItems(vlx::XObj* object) { return itemsOf(object).size() > 1; }

bool CDragManager::isSingleSubBox(vlx::XObj* object) {
  const auto items = itemsOf(object);
  return items.size() == 1 && items.front()->GetItemType() == designer::kSubBoxItem;
}

bool CDragManager::containsSubBox(vlx::XObj* object) {
  const auto items = itemsOf(object);
  return std::any_of(items.begin(), items.end(), [](const auto& item) { return item->GetItemType() == designer::kSubBoxItem; });
}
