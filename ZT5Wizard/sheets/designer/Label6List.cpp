#include "sheets/designer/Label6List.h"

#include <QFont>
#include <QFontInfo>
#include <QString>
#include <QWidget>
#include <algorithm>

#include "platform/ResModule.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Tracker.h"
#include "sheets/designer/DesignerCursors.h"
#include "sheets/designer/Label6Form.h"
#include "sheets/designer/LayoutItems.h"
#include "vlx/XIterator.h"

namespace {
constexpr UINT IDS_LIST_PICTURE = 4312, IDS_LIST_TEXT_BOX = 4368;
constexpr UINT IDB_LIST_IMAGES = 4438;
constexpr int kImageSize = 16;
constexpr COLORREF kImageMask = 0xFFFFFF;
}  // namespace

void CLabel6List::FillFromLayouts(vlxl6::ILSBoxLayout* layout, vlxl6::ILSBoxLayout* companion) {
  m_layout = XPtr<vlxl6::ILSBoxLayout>(layout);
  m_companion = XPtr<vlxl6::ILSBoxLayout>(companion);
  if (!m_columnMade) {
    if (m_images.Create(IDB_LIST_IMAGES, kImageSize, 0, kImageMask)) SetImageList(&m_images, LVSIL_SMALL);
    InsertColumn(0, u"", LVCFMT_LEFT);
    makeItalicFont();
  }
  m_columnMade = true;
  RefillItems();
}

void CLabel6List::makeItalicFont() {
  const QFont font = GetSafeHwnd() ? GetSafeHwnd()->font() : QFont();
  LOGFONT logfont{};
  const QString family = font.family();
  const qsizetype length = std::min<qsizetype>(family.size(), LF_FACESIZE - 1);
  std::copy_n(reinterpret_cast<const WCHAR*>(family.utf16()), length, logfont.lfFaceName);
  logfont.lfHeight = -(font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize());
  logfont.lfWeight = font.weight();
  logfont.lfItalic = 1;
  m_italic.CreateFontIndirect(&logfont);
}

CFont* CLabel6List::GetRowFont(int row) {
  return row >= 0 && size_t(row) >= m_firstCompanionRow && size_t(row) < m_rows.size() ? &m_italic : nullptr;
}

int CLabel6List::rowImage(vlxl6::ILSItem* item) const {
  if (item->GetItemType() != designer::kStaticItem) return kFieldImage;
  return designer::IsStaticPicture(item) ? kPictureImage : kTextBoxImage;
}

CString CLabel6List::rowText(vlxl6::ILSItem* item) const {
  if (item->GetItemType() == designer::kStaticItem) {
    CString text;
    AfxLoadString(designer::IsStaticPicture(item) ? IDS_LIST_PICTURE : IDS_LIST_TEXT_BOX, text);
    return text;
  }
  return designer::CaptionOf(item);
}

void CLabel6List::RefillItems() {
  DeleteAllItems();
  m_rows.clear();
  XPtr<XIterator> templates;
  if (m_layout) m_layout->EnumTemplates(&templates);
  for (XPtr<vlx::XObj> entry; templates && templates->GetNext(&entry) && entry;) {
    vlxl6::ILSItem* item = entry->QueryLayoutItem();
    const LONG kind = item ? item->GetItemType() : 1;
    if (kind != designer::kStaticItem && kind != designer::kFieldItem) continue;
    m_rows.push_back(XPtr<vlxl6::ILSItem>(item));
  }
  m_firstCompanionRow = m_rows.size();
  for (auto& item : designer::AllItems(m_companion.get()))
    if (item->GetItemType() == designer::kFieldItem) m_rows.push_back(item);
  for (int row = 0; row < int(m_rows.size()); ++row)
    InsertItem(row, rowText(m_rows[row].get()).GetString(), rowImage(m_rows[row].get()));
  SetColumnWidth(0, LVSCW_AUTOSIZE);
  PostMessage(WM_SHOW_LAST_ROW, 0, 0);
}

INT_PTR CLabel6List::OnToolHitTest(CPoint point, TOOLINFO* info) const {
  const int row = HitTest(point);
  CRect label, client;
  GetClientRect(&client);
  if (!info || row < 0 || !GetItemRect(row, &label, LVIR_LABEL) || label.Width() <= client.Width()) return -1;
  info->hwnd = GetSafeHwnd();
  info->rect = client;
  info->lpszText = rowText(ItemOfRow(row));
  info->uId = UINT_PTR(label.CenterPoint().y);
  return INT_PTR(info->uId);
}

vlxl6::ILSItem* CLabel6List::ItemOfRow(int row) const {
  return row >= 0 && row < int(m_rows.size()) ? m_rows[row].get() : nullptr;
}

bool CLabel6List::hitTestDragItem(int x, int y, XPtr<vlx::XObj>& item, CRect& rect) {
  const int pressed = HitTest(CPoint(x, y));
  if (pressed < 0) return false;
  std::vector<int> rows{pressed};
  for (int row = GetNextItem(-1, LVNI_SELECTED); row >= 0; row = GetNextItem(row, LVNI_SELECTED)) rows.push_back(row);
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  std::vector<XPtr<vlxl6::ILSItem>> items;
  bool first = true;
  for (int row : rows) {
    CRect label;
    if (!ItemOfRow(row) || !GetItemRect(row, &label, LVIR_LABEL)) continue;
    label.InflateRect(3, 0);
    rect = first ? label : CRect(std::min(rect.left, label.left), std::min(rect.top, label.top),
                                 std::max(rect.right, label.right), std::max(rect.bottom, label.bottom));
    first = false;
    items.push_back(XPtr<vlxl6::ILSItem>(ItemOfRow(row)));
  }
  item = CDragManager::collection(items);
  return !first;
}

void CLabel6List::drawDragItem(CDC* dc, vlx::XObj* dragged, const CRect& rect) {
  const auto items = CDragManager::itemsOf(dragged);
  const int height = items.empty() ? 0 : rect.Height() / int(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    CRect row(rect.left + 1, rect.top + int(i) * height, rect.right - 1, rect.top + int(i + 1) * height);
    dc->Rectangle(&row);
    const CString text = rowText(items[i].get());
    const CSize extent = dc->GetTextExtent(text.GetString(), text.GetLength());
    dc->TextOut(row.left + (row.Width() - extent.cx) / 2, row.top + (row.Height() - extent.cy) / 2, text.GetString(),
                text.GetLength());
  }
}

void CLabel6List::trackDrag(const CPoint& press) {
  setPressPoint(press);
  {
    CMouseTrackLoop loop(this);
    loop.Run([this](const MSG& message) {
      const CPoint point(GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam));
      if (message.message == WM_MOUSEMOVE) {
        forwardMouseMove(UINT(message.wParam) | MK_LBUTTON, point.x, point.y);
        return dragManager() && dragManager()->target() == this;
      }
      if (message.message == WM_LBUTTONUP) {
        forwardMouseUp(point.x, point.y);
        return false;
      }
      return message.message != WM_KEYDOWN;
    });
  }
  // The loop let the mouse go as it ended: the window the drag went on to holds it again.
  CDragManager* manager = dragManager();
  CDragIntrerface* target = manager && manager->state() == CDragManager::kDragging ? manager->target() : nullptr;
  if (target && target != this && target->dragWindow()) SetCapture(target->dragWindow()->GetSafeHwnd());
}

LRESULT CLabel6List::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == OCM_NOTIFY) {
    const auto* notice = reinterpret_cast<const NMLISTVIEW*>(lParam);
    if (notice && notice->hdr.code == LVN_BEGINDRAG) {
      trackDrag(CPoint(notice->ptAction));
      return 1;
    }
  }
  // Over the list the pointer is an arrow, whatever a drag over the canvas showed; a press there
  // hides the canvas's picture button.
  if (message == WM_MOUSEMOVE) ::SetCursor(designer::ArrowCursor());
  if (message == WM_LBUTTONDOWN && m_canvas) m_canvas->HidePictureButton();
  if (message == WM_SHOW_LAST_ROW) {
    if (GetItemCount() > 0) EnsureVisible(GetItemCount() - 1, FALSE);
    UpdateWindow();
    return 0;
  }
  return CCustomDrawListCtrl::WindowProc(message, wParam, lParam);
}
