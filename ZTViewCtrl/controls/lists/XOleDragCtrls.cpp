#include "ZTViewCtrl/XOleDragCtrls.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTreeWidget>

#include <unistd.h>

#include <algorithm>
#include <chrono>

#include "platform/ui/Cursor.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ScrollView.h"

namespace {

constexpr UINT kNoScroll = 0xFFFF;
// A record is read whole; no drag of a few rows comes near this.
constexpr size_t kRecordLimit = size_t(1) << 24;

uint32_t ThisProcess() { return uint32_t(::getpid()); }

uint64_t NowMs() {
  using namespace std::chrono;
  return uint64_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void Put32(std::vector<BYTE>& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(BYTE(value >> shift));
}

// Reads little-endian values, refusing to pass the end.
struct CReader {
  const std::vector<BYTE>& bytes;
  size_t at = 0;
  bool Get16(uint32_t& value) {
    if (bytes.size() - at < 2) return false;
    value = uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8;
    at += 2;
    return true;
  }
  bool Get32(uint32_t& value) {
    if (bytes.size() - at < 4) return false;
    value = uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 | uint32_t(bytes[at + 3]) << 24;
    at += 4;
    return true;
  }
};

CImageList* ImageListOf(const QImage& picture, COLORREF mask) {
  if (picture.isNull()) return nullptr;
  auto images = std::make_unique<CImageList>();
  CBitmap bitmap;
  if (!images->Create(picture.width(), picture.height(), ILC_COLOR32 | ILC_MASK, 1, 0) || !bitmap.CreateFromPixels(picture) ||
      images->Add(&bitmap, mask) < 0)
    return nullptr;
  return images.release();
}

// Runs a data source's drag with the picture of its first image under the pointer.
DROPEFFECT RunDrag(COleDataSourceEx& source, CImageList* image, POINT hotSpot) {
  std::unique_ptr<CImageList> owned(image);
  if (const QImage* picture = owned ? owned->GetImage(0) : nullptr) source.SetDragImage(*picture, hotSpot.x, hotSpot.y);
  return source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK);
}

// The running drag of each control kind: one at a time per kind.
CXOleDragListCtrl* g_listDrag = nullptr;
CXOleDragTreeCtrl* g_treeDrag = nullptr;

}  // namespace

// Data sources

BOOL COleDataSourceEx::GetData(CLIPFORMAT format, std::vector<BYTE>& data) const {
  const std::vector<BYTE>* cached = GetCachedData(format);
  if (!cached) return FALSE;
  data = *cached;
  return TRUE;
}

BOOL COleDataSourceEx::SetData(CLIPFORMAT format, std::vector<BYTE> data) {
  if (GetCachedData(format)) return FALSE;
  CacheGlobalData(format, std::move(data));
  return TRUE;
}

// Drop targets

COleDropTarget* g_fnCreateOleDropTarget() { return new CXOleDropTargetEx; }

BOOL g_fnRegisterOleDropTarget(COleDropTarget* target, CWnd* window) { return target && target->Register(window); }

IDragController* CXDropTarget::ControllerOf(CWnd* window) {
  auto* holder = dynamic_cast<IDragHolder*>(window);
  return holder ? holder->getDragController() : nullptr;
}

DROPEFFECT CXDropTarget::OnDragEnter(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point) {
  IDragController* controller = ControllerOf(window);
  return controller ? controller->doDragEnter(data, keyState, point) : DROPEFFECT_NONE;
}

DROPEFFECT CXDropTarget::OnDragOver(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point) {
  IDragController* controller = ControllerOf(window);
  return controller ? controller->doDragOver(data, keyState, point) : DROPEFFECT_NONE;
}

void CXDropTarget::OnDragLeave(CWnd* window) {
  m_scrollCode = kNoScroll;
  if (IDragController* controller = ControllerOf(window)) controller->doDragLeave();
}

BOOL CXDropTarget::OnDrop(CWnd* window, COleDataObject* data, DROPEFFECT effect, CPoint point) {
  m_scrollCode = kNoScroll;
  IDragController* controller = ControllerOf(window);
  return controller && controller->doDrop(data, effect, point);
}

DROPEFFECT CXDropTarget::OnDropEx(CWnd* window, COleDataObject* data, DROPEFFECT dropDefault, DROPEFFECT dropList,
                                  CPoint point) {
  m_scrollCode = kNoScroll;
  IDragController* controller = ControllerOf(window);
  return controller ? controller->doDropEx(data, dropDefault, dropList, point) : DROPEFFECT_NONE;
}

DROPEFFECT CXDropTarget::OnDragScroll(CWnd* window, DWORD keyState, CPoint point) {
  IDragController* controller = ControllerOf(window);
  if (!controller) return DROPEFFECT_NONE;
  const DROPEFFECT answer = controller->doDragScroll(keyState, point);
  if (answer != DROPEFFECT_SCROLL) return answer;

  CRect client;
  window->GetClientRect(&client);
  CRect inner = client;
  inner.DeflateRect(nScrollInset, nScrollInset);
  UINT across = 0xFF, down = 0xFF;
  if (client.PtInRect(point) && !inner.PtInRect(point)) {
    if (point.x < inner.left) across = SB_LINELEFT;
    else if (point.x >= inner.right) across = SB_LINERIGHT;
    if (point.y < inner.top) down = SB_LINEUP;
    else if (point.y >= inner.bottom) down = SB_LINEDOWN;
  }
  UINT code = across | down << 8;
  if (code != kNoScroll && !controller->onScroll(code, 0, FALSE)) code = kNoScroll;
  if (code == kNoScroll) {
    // Back from the edge: the drag enters the window again.
    if (m_scrollCode != kNoScroll) {
      m_scrollCode = kNoScroll;
      if (m_pDataObject) OnDragEnter(window, m_pDataObject, keyState, point);
    }
    return DROPEFFECT_NONE;
  }
  const uint64_t now = NowMs();
  if (code != m_scrollCode) {
    m_lastTick = now;
    m_wait = nScrollDelay;
  }
  if (now - m_lastTick >= uint64_t(std::max(m_wait, 0))) {
    controller->onScroll(code, 0, TRUE);
    m_lastTick = now;
    m_wait = nScrollInterval;
  }
  if (m_scrollCode == kNoScroll) controller->doDragLeave();
  m_scrollCode = code;
  if ((keyState & MK_CONTROL) && (keyState & MK_SHIFT)) return DROPEFFECT_SCROLL | DROPEFFECT_LINK;
  if (keyState & MK_CONTROL) return DROPEFFECT_SCROLL | DROPEFFECT_COPY;
  return DROPEFFECT_SCROLL | DROPEFFECT_MOVE;
}

// Drag records

std::vector<BYTE> CDragRecord::Write() const {
  std::vector<BYTE> out;
  Put32(out, uint32_t(first));
  Put32(out, value);
  Put32(out, uint32_t(start.x));
  Put32(out, uint32_t(start.y));
  if (values.size() < 0xFFFF) {
    out.push_back(BYTE(values.size()));
    out.push_back(BYTE(values.size() >> 8));
  } else {
    out.push_back(0xFF);
    out.push_back(0xFF);
    Put32(out, uint32_t(values.size()));
  }
  for (uint32_t each : values) Put32(out, each);
  Put32(out, process);
  return out;
}

bool CDragRecord::Read(const std::vector<BYTE>& bytes) {
  CReader in{bytes};
  uint32_t field1 = 0, field2 = 0, x = 0, y = 0, count = 0, pid = 0;
  if (!in.Get32(field1) || !in.Get32(field2) || !in.Get32(x) || !in.Get32(y) || !in.Get16(count)) return false;
  if (count == 0xFFFF && !in.Get32(count)) return false;
  // The values and the process id must fit in what is left.
  if ((bytes.size() - in.at) / 4 < uint64_t(count) + 1) return false;
  std::vector<uint32_t> read(count);
  for (uint32_t& each : read) in.Get32(each);
  in.Get32(pid);
  first = int32_t(field1);
  value = field2;
  start = CPoint(int32_t(x), int32_t(y));
  values = std::move(read);
  process = pid;
  single = values.size() == 1;
  return true;
}

bool CDragRecord::IsOwnProcess() const { return process == ThisProcess(); }

// The list

CXOleDragListCtrl::CXOleDragListCtrl() = default;

CXOleDragListCtrl::~CXOleDragListCtrl() {
  m_dropTarget.Revoke();
  if (m_controller) m_controller->release();
  if (g_listDrag == this) g_listDrag = nullptr;
}

CLIPFORMAT CXOleDragListCtrl::getClipboardFormat() {
  static const CLIPFORMAT format = CLIPFORMAT(RegisterClipboardFormat(u"CXOleDragListCtrl format"));
  return format;
}

BOOL CXOleDragListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  if (!CListCtrl::Create(style, rect, parent, id)) return FALSE;
  RegisterDragDrop();
  return TRUE;
}

BOOL CXOleDragListCtrl::SubclassDlgItem(int id, CWnd* dialog) {
  CWnd* item = dialog ? dialog->GetDlgItem(id) : nullptr;
  if (!item || !SubclassWindow(item->GetSafeHwnd())) return FALSE;
  SetDlgCtrlID(id);
  return TRUE;
}

BOOL CXOleDragListCtrl::SubclassWindow(HWND widget) {
  if (!qobject_cast<QTreeWidget*>(widget)) return FALSE;
  Attach(widget);
  RegisterDragDrop();
  return TRUE;
}

BOOL CXOleDragListCtrl::RegisterDragDrop() {
  if (m_registered) return TRUE;
  if (!GetSafeHwnd()) return FALSE;
  m_registered = g_fnRegisterOleDropTarget(&m_dropTarget, this);
  return m_registered;
}

void CXOleDragListCtrl::setDragController(IDragController* controller) {
  if (m_controller == controller) return;
  if (m_controller) m_controller->release();
  m_controller = controller;
}

bool CXOleDragListCtrl::ReadDragInfo(const COleDataObject* data, CDragInfo& info) {
  std::vector<BYTE> bytes;
  if (!data || !data->GetData(getClipboardFormat(), bytes, kRecordLimit) || !info.Read(bytes)) return false;
  info.control = info.IsOwnProcess() ? g_listDrag : nullptr;
  return true;
}

LRESULT CXOleDragListCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == OCM_NOTIFY) {
    const auto* notice = reinterpret_cast<const NMLISTVIEW*>(lParam);
    if (notice && notice->hdr.code == LVN_BEGINDRAG && notice->hdr.hwndFrom == GetSafeHwnd()) {
      BeginOleDrag(notice->iItem, CPoint(notice->ptAction.x, notice->ptAction.y));
      return 0;
    }
  }
  return CListCtrl::WindowProc(message, wParam, lParam);
}

void CXOleDragListCtrl::BeginOleDrag(int item, CPoint start) {
  if (g_listDrag || !m_controller || m_dragInfo || !canBeginDrag() || item < 0 || item >= GetItemCount()) return;
  g_listDrag = this;
  CDragInfo info;
  info.control = this;
  info.first = item;
  info.value = uint32_t(GetItemData(item));
  info.start = start;
  info.process = ThisProcess();
  for (int each = GetNextItem(-1, LVNI_SELECTED); each >= 0; each = GetNextItem(each, LVNI_SELECTED))
    info.values.push_back(uint32_t(GetItemData(each)));
  if (info.values.empty()) info.values.push_back(info.value);
  info.single = info.values.size() == 1;
  m_dragInfo = &info;

  COleDataSourceEx source;
  source.CacheGlobalData(getClipboardFormat(), info.Write());
  POINT hotSpot{};
  CImageList* image = m_noDragImage ? nullptr : CreateDragImageEx(&hotSpot);
  ClearSelection();
  const DROPEFFECT effect = RunDrag(source, image, hotSpot);
  // The list may have gone while the drag ran.
  if (g_listDrag == this) {
    // The desktop starts a drag only once the pointer moved off the press, which the begin-drag
    // notice waited for: every drag here has really started.
    if (effect == DROPEFFECT_NONE && m_controller) m_controller->onDragNone();
    m_dragInfo = nullptr;
  }
  g_listDrag = nullptr;
}

void CXOleDragListCtrl::ClearSelection() {
  for (int item = GetNextItem(-1, LVNI_SELECTED); item >= 0; item = GetNextItem(item, LVNI_SELECTED))
    SetItemState(item, 0, LVIS_SELECTED);
}

BOOL CXOleDragListCtrl::SelectItem(int index) {
  if (index < 0 || index >= GetItemCount()) return FALSE;
  return SetItemState(index, LVIS_SELECTED, LVIS_SELECTED);
}

void CXOleDragListCtrl::SelectDropTarget(int index) {
  ClearSelection();
  if (m_dropItem >= 0 && m_dropItem < GetItemCount()) SetItemState(m_dropItem, 0, LVIS_DROPHILITED);
  m_dropItem = index >= 0 && index < GetItemCount() ? index : -1;
  if (m_dropItem >= 0) SetItemState(m_dropItem, LVIS_DROPHILITED, LVIS_DROPHILITED);
}

int CXOleDragListCtrl::getSelectedCount() const {
  int count = 0;
  for (int item = GetNextItem(-1, LVNI_SELECTED); item >= 0; item = GetNextItem(item, LVNI_SELECTED)) ++count;
  return count;
}

int CXOleDragListCtrl::getFirstSelectedIndex() const { return GetNextItem(-1, LVNI_SELECTED); }

CImageList* CXOleDragListCtrl::CreateDragImageEx(POINT* hotSpot) {
  std::vector<int> selected;
  for (int item = GetNextItem(-1, LVNI_SELECTED); item >= 0; item = GetNextItem(item, LVNI_SELECTED)) selected.push_back(item);
  if (selected.empty() && m_dragInfo) selected.push_back(m_dragInfo->nItem());
  CPoint from;
  if (m_dragInfo) {
    from = m_dragInfo->start;
  } else {
    GetCursorPos(&from);
    ScreenToClient(&from);
  }
  if (selected.size() == 1) {
    POINT topLeft{};
    CImageList* image = CreateDragImage(selected.front(), &topLeft);
    if (image && hotSpot) *hotSpot = POINT{from.x - topLeft.x, from.y - topLeft.y};
    return image;
  }
  CRect all;
  bool any = false;
  for (int item : selected) {
    CRect bounds;
    if (!GetItemRect(item, &bounds, LVIR_BOUNDS)) continue;
    all = any ? CRect(std::min(all.left, bounds.left), std::min(all.top, bounds.top), std::max(all.right, bounds.right),
                      std::max(all.bottom, bounds.bottom))
              : bounds;
    any = true;
  }
  if (!any || all.IsRectEmpty()) return nullptr;
  QImage picture(all.Width(), all.Height(), QImage::Format_RGB32);
  picture.fill(QColor(GetRValue(m_colorMask), GetGValue(m_colorMask), GetBValue(m_colorMask)));
  {
    QPainter painter(&picture);
    for (int item : selected) {
      CRect bounds;
      if (GetItemRect(item, &bounds, LVIR_BOUNDS)) painter.drawImage(bounds.left - all.left, bounds.top - all.top, GrabClient(bounds));
    }
  }
  if (hotSpot) *hotSpot = POINT{from.x - all.left, from.y - all.top};
  return ImageListOf(picture, m_colorMask);
}

CImageList* CXOleDragListCtrl::createPreDefinedImage(int index) {
  constexpr UINT kDragPictures = 12827;
  CImageList strip;
  if (index < 0 || index >= GetItemCount() || !strip.Create(kDragPictures, 32, 0, RGB(255, 255, 255))) return nullptr;
  auto images = std::make_unique<CImageList>();
  images->Create(strip.Width(), strip.Height(), ILC_COLOR32 | ILC_MASK, strip.GetImageCount(), 0);
  const CImageList* icons = GetImageList(LVSIL_NORMAL);
  const QImage* icon = icons ? icons->GetImage(GetItemImage(index)) : nullptr;
  for (int each = 0; each < strip.GetImageCount(); ++each) {
    CBitmap bitmap;
    bitmap.CreateFromPixels(each == 0 && icon ? *icon : *strip.GetImage(each));
    images->Add(&bitmap, CLR_NONE);
  }
  return images.release();
}

int CXOleDragListCtrl::RemoveNullDataItems() {
  int removed = 0;
  for (int item = GetItemCount() - 1; item >= 0; --item) {
    if (GetItemData(item) == 0 && DeleteItem(item)) ++removed;
  }
  return removed;
}

int CXOleDragListCtrl::RemoveDragInfoItems() {
  if (!m_dragInfo) return 0;
  const std::vector<uint32_t>& values = m_dragInfo->values;
  int removed = 0;
  for (int item = GetItemCount() - 1; item >= 0; --item) {
    if (std::find(values.begin(), values.end(), uint32_t(GetItemData(item))) != values.end() && DeleteItem(item)) ++removed;
  }
  return removed;
}

// The list's controller

CDragController::CDragController(CXOleDragListCtrl* list, bool onlySource)
    : m_pList(list), m_cf(CXOleDragListCtrl::getClipboardFormat()), m_bOnlySource(onlySource) {}

bool CDragController::canDrop(COleDataObject* data, int& kind) {
  if (m_bOnlySource) return false;
  if (m_pList->isMyDrag()) {
    kind = 2;
    return true;
  }
  if (data && data->IsDataAvailable(m_cf)) {
    kind = 1;
    return true;
  }
  return false;
}

DROPEFFECT CDragController::doDragEnter(COleDataObject* data, DWORD keyState, CPoint point) {
  int kind = 0;
  return canDrop(data, kind) ? doDragOver(data, keyState, point) : DROPEFFECT_NONE;
}

DROPEFFECT CDragController::doDragOver(COleDataObject* data, DWORD, CPoint point) {
  int kind = 0;
  if (!canDrop(data, kind)) return DROPEFFECT_NONE;
  m_pList->SelectDropTarget(m_pList->HitTest(point));
  return DROPEFFECT(kind);
}

void CDragController::doDragLeave() { m_pList->SelectDropTarget(-1); }

BOOL CDragController::doDrop(COleDataObject* data, DROPEFFECT effect, CPoint point) {
  m_pList->SelectDropTarget(-1);
  int kind = 0;
  if (!canDrop(data, kind)) return FALSE;
  if (m_pList->isMyDrag()) return moveItems(*m_pList->GetDragInfo(), point);
  if (!data->IsDataAvailable(m_cf)) return foreignDataDrop(data, effect, point);
  CDragInfo info;
  if (!CXOleDragListCtrl::ReadDragInfo(data, info)) return FALSE;
  if (!info.IsOwnProcess()) return foreignDataDrop(data, effect, point);
  return addItems(info, point);
}

DROPEFFECT CDragController::doDropEx(COleDataObject* data, DROPEFFECT effect, DROPEFFECT, CPoint point) {
  return doDrop(data, effect, point) ? 1 : 0;
}

// The tree

// Begins the tree's drags once the pressed pointer moved far enough.
class CXOleDragTreeCtrl::CDragWatch : public QObject {
public:
  CDragWatch(CXOleDragTreeCtrl& tree, QTreeWidget* widget) : m_tree(tree), m_widget(widget) {}

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      m_pressed = mouse->button() == Qt::LeftButton;
      m_at = mouse->position().toPoint();
    } else if (event->type() == QEvent::MouseButtonRelease) {
      m_pressed = false;
    } else if (event->type() == QEvent::MouseMove && m_pressed) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (!(mouse->buttons() & Qt::LeftButton)) {
        m_pressed = false;
      } else if ((mouse->position().toPoint() - m_at).manhattanLength() >= QApplication::startDragDistance()) {
        m_pressed = false;
        QTreeWidgetItem* item = m_widget->itemAt(m_at);
        if (!item) return false;
        const QPoint at = m_widget->viewport()->mapTo(m_widget, m_at);
        m_tree.BeginOleDrag(reinterpret_cast<HTREEITEM>(item), CPoint(at.x(), at.y()));
        return true;
      }
    }
    return false;
  }

private:
  CXOleDragTreeCtrl& m_tree;
  QTreeWidget* m_widget;
  QPoint m_at;
  bool m_pressed = false;
};

CXOleDragTreeCtrl::CXOleDragTreeCtrl() = default;

CXOleDragTreeCtrl::~CXOleDragTreeCtrl() {
  m_dropTarget.Revoke();
  if (auto* widget = qobject_cast<QTreeWidget*>(GetSafeHwnd()); widget && m_watch) widget->viewport()->removeEventFilter(m_watch.get());
  if (m_controller) m_controller->release();
  if (g_treeDrag == this) g_treeDrag = nullptr;
}

CLIPFORMAT CXOleDragTreeCtrl::getClipboardFormat() {
  static const CLIPFORMAT format = CLIPFORMAT(RegisterClipboardFormat(u"CXOleDragTreeCtrl format"));
  return format;
}

void CXOleDragTreeCtrl::Watch() {
  auto* widget = qobject_cast<QTreeWidget*>(GetSafeHwnd());
  if (!widget || m_watch) return;
  m_watch = std::make_unique<CDragWatch>(*this, widget);
  widget->viewport()->installEventFilter(m_watch.get());
}

BOOL CXOleDragTreeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  if (!CTreeCtrl::Create(style, rect, parent, id)) return FALSE;
  Watch();
  RegisterDragDrop();
  return TRUE;
}

BOOL CXOleDragTreeCtrl::SubclassDlgItem(int id, CWnd* dialog) {
  CWnd* item = dialog ? dialog->GetDlgItem(id) : nullptr;
  if (!item || !SubclassWindow(item->GetSafeHwnd())) return FALSE;
  SetDlgCtrlID(id);
  return TRUE;
}

BOOL CXOleDragTreeCtrl::SubclassWindow(HWND widget) {
  if (!qobject_cast<QTreeWidget*>(widget)) return FALSE;
  Attach(widget);
  Watch();
  RegisterDragDrop();
  return TRUE;
}

BOOL CXOleDragTreeCtrl::RegisterDragDrop() {
  if (m_registered) return TRUE;
  if (!GetSafeHwnd()) return FALSE;
  m_registered = g_fnRegisterOleDropTarget(&m_dropTarget, this);
  return m_registered;
}

void CXOleDragTreeCtrl::createImageList() {
  if (!m_images.IsCreated()) m_images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 0, 1);
}

void CXOleDragTreeCtrl::doInitController(IDragController* controller) {
  createImageList();
  SetImageList(&m_images, TVSIL_NORMAL);
  Watch();
  RegisterDragDrop();
  setDragController(controller ? controller : new CTreeDragController(this));
}

void CXOleDragTreeCtrl::setDragController(IDragController* controller) {
  if (m_controller == controller) return;
  if (m_controller) m_controller->release();
  m_controller = controller;
}

bool CXOleDragTreeCtrl::isOleDragTreeInfoAvailable(const COleDataObject* data, uint32_t& stamp) {
  if (!data || !data->IsDataAvailable(getClipboardFormat())) return false;
  stamp = 0;
  std::vector<BYTE> bytes;
  if (data->GetData(getClipboardFormat(), bytes, kRecordLimit) && bytes.size() >= 4)
    stamp = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
  return true;
}

bool CXOleDragTreeCtrl::ReadDragInfo(const COleDataObject* data, CDragInfo& info) {
  std::vector<BYTE> bytes;
  if (!data || !data->GetData(getClipboardFormat(), bytes, kRecordLimit) || !info.Read(bytes)) return false;
  info.control = info.IsOwnProcess() ? g_treeDrag : nullptr;
  return true;
}

HTREEITEM CXOleDragTreeCtrl::selectDropItem(CPoint point) {
  UINT flags = 0;
  HTREEITEM item = HitTest(point, &flags);
  clearSelection();
  SelectDropTarget(item);
  m_dropItem = item;
  return item;
}

void CXOleDragTreeCtrl::clearSelection() {
  if (auto* widget = qobject_cast<QTreeWidget*>(GetSafeHwnd())) widget->clearSelection();
}

CImageList* CXOleDragTreeCtrl::createDragImageEx(HTREEITEM item, POINT* hotSpot) {
  auto* widget = qobject_cast<QTreeWidget*>(GetSafeHwnd());
  auto* row = reinterpret_cast<QTreeWidgetItem*>(item);
  if (!widget || !row) return nullptr;
  QRect area = widget->visualItemRect(row);
  if (area.isEmpty()) return nullptr;
  area.moveTopLeft(widget->viewport()->mapTo(widget, area.topLeft()));
  CImageList* image = ImageListOf(widget->grab(area).toImage(), CLR_NONE);
  if (image && hotSpot) {
    const CPoint from = m_dragInfo ? m_dragInfo->start : CPoint(area.left(), area.top());
    *hotSpot = POINT{from.x - area.left(), from.y - area.top()};
  }
  return image;
}

void CXOleDragTreeCtrl::BeginOleDrag(HTREEITEM item, CPoint start) {
  if (g_treeDrag || !m_controller || m_dragInfo || !item || !canBeginDrag()) return;
  g_treeDrag = this;
  CDragInfo info;
  info.control = this;
  info.first = int32_t(getTimeStamp());
  info.value = getDWordInfoForDrag(item);
  info.start = start;
  info.process = ThisProcess();
  if (auto* widget = qobject_cast<QTreeWidget*>(GetSafeHwnd())) {
    for (QTreeWidgetItem* each : widget->selectedItems()) info.values.push_back(getDWordInfoForDrag(reinterpret_cast<HTREEITEM>(each)));
  }
  if (info.values.empty()) info.values.push_back(info.value);
  info.single = info.values.size() == 1;
  m_dragInfo = &info;

  COleDataSourceEx source;
  source.CacheGlobalData(getClipboardFormat(), info.Write());
  POINT hotSpot{};
  CImageList* image = createDragImageEx(item, &hotSpot);
  const DROPEFFECT effect = RunDrag(source, image, hotSpot);
  if (g_treeDrag == this) {
    if (effect == DROPEFFECT_NONE && m_controller) m_controller->onDragNone();
    m_dragInfo = nullptr;
  }
  g_treeDrag = nullptr;
}

// The tree's controller

CTreeDragController::CTreeDragController(CXOleDragTreeCtrl* tree, bool onlySource)
    : m_pTree(tree), m_cf(CXOleDragTreeCtrl::getClipboardFormat()), m_bOnlySource(onlySource) {}

bool CTreeDragController::canDrop(COleDataObject* data, int& kind) {
  if (m_bOnlySource) return false;
  if (m_pTree->isMyDrag()) {
    kind = 2;
    return true;
  }
  if (data && data->IsDataAvailable(m_cf)) {
    kind = 1;
    return true;
  }
  return false;
}

DROPEFFECT CTreeDragController::doDragEnter(COleDataObject* data, DWORD keyState, CPoint point) {
  int kind = 0;
  return canDrop(data, kind) ? doDragOver(data, keyState, point) : DROPEFFECT_NONE;
}

DROPEFFECT CTreeDragController::doDragOver(COleDataObject* data, DWORD, CPoint point) {
  int kind = 0;
  if (!canDrop(data, kind)) return DROPEFFECT_NONE;
  m_pTree->selectDropItem(point);
  return DROPEFFECT(kind);
}

void CTreeDragController::doDragLeave() { m_pTree->SelectDropTarget(nullptr); }

BOOL CTreeDragController::doDrop(COleDataObject* data, DROPEFFECT effect, CPoint point) {
  HTREEITEM dropItem = m_pTree->HitTest(point);
  m_pTree->SelectDropTarget(nullptr);
  int kind = 0;
  if (!canDrop(data, kind)) return FALSE;
  if (m_pTree->isMyDrag()) {
    m_pTree->GetDragInfo()->dropItem = dropItem;
    return moveItems(*m_pTree->GetDragInfo(), point);
  }
  if (!data->IsDataAvailable(m_cf)) return foreignDataDrop(data, effect, point, dropItem);
  CDragInfo info;
  if (!CXOleDragTreeCtrl::ReadDragInfo(data, info)) return FALSE;
  if (!info.IsOwnProcess()) return foreignDataDrop(data, effect, point, dropItem);
  info.dropItem = dropItem;
  return addItems(info, point);
}

DROPEFFECT CTreeDragController::doDropEx(COleDataObject* data, DROPEFFECT effect, DROPEFFECT, CPoint point) {
  return doDrop(data, effect, point) ? 1 : 0;
}

BOOL CTreeDragController::onScroll(UINT scrollCode, UINT, BOOL doScroll) {
  if (!doScroll) return TRUE;
  const UINT across = scrollCode & 0xFF, down = (scrollCode >> 8) & 0xFF;
  if (across != 0xFF) m_pTree->SendMessage(WM_HSCROLL, WPARAM(across), 0);
  if (down != 0xFF) m_pTree->SendMessage(WM_VSCROLL, WPARAM(down), 0);
  return TRUE;
}
