#include "Widgetry/BorderPopups.h"

#include <algorithm>

#include "dialogs/WidgetryStrings.h"
#include "pickers/PickerIcons.h"
#include "platform/gdi/ResourceImages.h"
#include "platform/gdi/CDC.h"
#include "platform/SysColors.h"
#include "platform/ui/FrameControls.h"

namespace {

// The lines of a style from the outside in: widths in pixels, 0 a dotted hair line.
std::vector<int> BorderLines(int style) {
  switch (style) {
    case 1: return {0};
    case 2: return {1};
    case 3: return {1, 1};
    case 4: return {1, 1, 1};
    case 5: return {1, 1, 1, 1};
    case 6: return {1, 3};
    case 7: return {1, 1, 3};
    case 8: return {1, 1, 1, 3};
    case 9: return {1, 1, 1, 1, 3};
    case 10: return {3, 1, 1};
    case 11: return {3, 1, 1, 1};
    case 12: return {3, 1, 1, 1, 1};
  }
  return {};
}

// A box of nested frames with a one-pixel gap between them.
void BorderPicture(CDC* dc, int style, CPoint at, bool small, COLORREF ink) {
  const int side = small ? 16 : 32;
  CRect r(at.x + 1, at.y + 1, at.x + side - 1, at.y + side - 1);
  for (int width : BorderLines(style)) {
    if (r.Width() < 4 || r.Height() < 4) break;
    if (width == 0) {
      for (int x = r.left; x < r.right; x += 2) {
        dc->FillSolidRect(x, r.top, 1, 1, ink);
        dc->FillSolidRect(x, r.bottom - 1, 1, 1, ink);
      }
      for (int y = r.top; y < r.bottom; y += 2) {
        dc->FillSolidRect(r.left, y, 1, 1, ink);
        dc->FillSolidRect(r.right - 1, y, 1, 1, ink);
      }
      r.DeflateRect(2, 2);
      continue;
    }
    const int w = small ? std::min(width, 2) : width;
    dc->FillSolidRect(r.left, r.top, r.Width(), w, ink);
    dc->FillSolidRect(r.left, r.bottom - w, r.Width(), w, ink);
    dc->FillSolidRect(r.left, r.top, w, r.Height(), ink);
    dc->FillSolidRect(r.right - w, r.top, w, r.Height(), ink);
    r.DeflateRect(w + (small ? 0 : 1), w + (small ? 0 : 1));
    if (small) r.DeflateRect(1, 1);
  }
}

const CBrdStPopup::Entry* FindStyle(int style) {
  const auto& table = CBrdStPopup::m_aBrdStyles;
  const auto it = std::find_if(table.begin(), table.end(), [style](const auto& e) { return e.style == style; });
  return it == table.end() ? nullptr : &*it;
}

}  // namespace

const std::vector<CBrdStPopup::Entry> CBrdStPopup::m_aBrdStyles = {
    {0, 5630, 5110},  {1, 5631, 5111},  {2, 5632, 5112},  {3, 5633, 5113},  {4, 5634, 5114},
    {5, 5635, 5115},  {6, 5636, 5116},  {7, 5637, 5117},  {8, 5638, 5118},  {9, 5639, 5119},
    {10, 5640, 5120}, {11, 5641, 5121}, {12, 5642, 5122},
};

CBrdStPopup::CBrdStPopup(IXBrdStReceiver* receiver, CPoint point, int style, CWnd* parent, bool flat, bool noBorder,
                         bool visible)
    : CXCellPopup(parent, flat, style, Shape{12, 4, 2 * 2 + 34, 2 * 2 + 34, -2, 0, 0x92A, true},
                  noBorder ? WidgetryString(m_aBrdStyles.front().nameId) : CString()),
      m_receiver(receiver) {
  m_noneTextPad = 2 * m_margin;
  doCreate(point, visible);
}

CBrdStPopup* CBrdStPopup::doBrdStPopup(IXBrdStReceiver* receiver, CPoint point, int style, CWnd* parent, bool flat,
                                       bool noBorder) {
  auto* popup = new CBrdStPopup(receiver, point, style, parent, flat, noBorder, true);
  if (popup->GetSafeHwnd()) return popup;
  delete popup;
  return nullptr;
}

bool CBrdStPopup::drawBrdStyle(CDC* dc, int style, const CRect& rect, bool small) {
  if (dc && FindStyle(style)) BorderPicture(dc, style, rect.TopLeft(), small, GetSysColor(COLOR_WINDOWTEXT));
  return true;
}

HICON CBrdStPopup::getIconByBrdStyle(int style, bool small) {
  const Entry* entry = FindStyle(style);
  return entry ? PickerIcon(entry->iconId, small ? 16 : kSystemIconSize, small ? 16 : kSystemIconSize) : nullptr;
}

bool CBrdStPopup::getBrdStName(int style, CString& name) {
  const Entry* entry = FindStyle(style);
  if (!entry) return false;
  name = WidgetryString(entry->nameId);
  return true;
}

int CBrdStPopup::gridTop() const { return HasNoneRow() ? m_margin + m_noneRect.Height() : m_margin; }

int CBrdStPopup::cellValue(int cell) const { return cell >= 0 && cell < 12 ? m_aBrdStyles[size_t(cell) + 1].style : -2; }

CString CBrdStPopup::cellName(int cell) const {
  return cell >= 0 && cell < 12 ? WidgetryString(m_aBrdStyles[size_t(cell) + 1].nameId) : CString();
}

void CBrdStPopup::drawPicture(CDC* dc, int cell, CPoint at, COLORREF ink) {
  BorderPicture(dc, cellValue(cell), at, false, ink);
}

void CBrdStPopup::reportChange(int value) {
  if (m_receiver) m_receiver->onEvSelChangeBrdSt(value);
}

void CBrdStPopup::reportEnd(bool accepted, int value) {
  if (!m_receiver) return;
  if (accepted) m_receiver->onEvBrdStSelected(value);
  else m_receiver->onEvBrdStHitCancel(value);
}

// ---- box shapes ---------------------------------------------------------------------------

namespace {
std::vector<EBoxShape> ListedShapes() {
  std::vector<EBoxShape> shapes;
  CZTShape::GetShapesArray(shapes);
  return shapes;
}
}  // namespace

CBoxShapePopup::CBoxShapePopup(IXBoxShapeReceiver* receiver, CPoint point, int shape, CWnd* parent, bool flat,
                               bool visible)
    : CXCellPopup(parent, flat, shape,
                  Shape{int(ListedShapes().size()), std::max(1, int(ListedShapes().size()) / 3), 2 * 2 + 34,
                        2 * 2 + 34, -1, -1, 0x946, false},
                  CString()),
      m_receiver(receiver),
      m_shapes(ListedShapes()) {
  doCreate(point, visible);
}

CBoxShapePopup* CBoxShapePopup::doBoxShapePopup(IXBoxShapeReceiver* receiver, CPoint point, int shape, CWnd* parent,
                                                bool flat) {
  auto* popup = new CBoxShapePopup(receiver, point, shape, parent, flat, true);
  if (popup->GetSafeHwnd()) return popup;
  delete popup;
  return nullptr;
}

HICON CBoxShapePopup::getIconByBoxShape(int shape, bool small) {
  const int side = small ? 16 : 32;
  return CZTShape::GetIcon(EBoxShape(shape), side, side, 0);
}

bool CBoxShapePopup::drawBoxShape(CDC* dc, int shape, const CRect& rect, bool small) {
  const int side = small ? 16 : 32;
  HICON icon = dc ? CZTShape::GetIcon(EBoxShape(shape), side, side, 0) : nullptr;
  if (!icon) return true;
  DrawIconEx(dc, rect.left, rect.top, icon, side, side, 0, nullptr, DI_NORMAL);
  DestroyIcon(icon);
  return true;
}

bool CBoxShapePopup::getBoxShapeName(int shape, CString& name) {
  return CZTShape::GetShapeName(EBoxShape(shape), name);
}

void CBoxShapePopup::setWindowSize() {
  m_rows = (m_cells + m_columns - 1) / m_columns;
  CRect window;
  GetWindowRect(&window);
  m_noneRect = CRect();
  m_windowRect = CRect(window.left, window.top, window.left + m_columns * m_cellWidth + 2 * m_margin,
                       window.top + m_rows * m_cellHeight + 4 * m_margin);
  ClipWindowRect(m_windowRect);
  MoveWindow(m_windowRect, TRUE);
}

int CBoxShapePopup::nextCell(UINT key) const {
  const int hot = m_hotCell, last = m_cells - 1;
  if (hot < 0 || hot >= m_cells) return 0;
  const int row = hot / m_columns, column = hot % m_columns;
  switch (key) {
    case VK_LEFT:
      if (hot == 0) return 0;
      return column == 0 ? getIndex(row - 1, m_columns - 1) : hot - 1;
    case VK_RIGHT:
      return hot == last ? 0 : hot + 1;
    case VK_UP:
      return row == 0 ? last : getIndex(row - 1, column);
    case VK_DOWN: {
      const int next = getIndex(row + 1, column);
      return next == m_noCell ? 0 : next;
    }
  }
  return hot;
}

int CBoxShapePopup::cellValue(int cell) const {
  return cell >= 0 && size_t(cell) < m_shapes.size() ? int(m_shapes[size_t(cell)]) : -1;
}

CString CBoxShapePopup::cellName(int cell) const {
  CString name;
  getBoxShapeName(cellValue(cell), name);
  return name;
}

void CBoxShapePopup::drawPicture(CDC* dc, int cell, CPoint at, COLORREF) {
  drawBoxShape(dc, cellValue(cell), CRect(at.x, at.y, at.x + 32, at.y + 32), false);
}

void CBoxShapePopup::reportChange(int value) {
  if (m_receiver) m_receiver->onEvSelChangeBoxShape(value);
}

void CBoxShapePopup::reportEnd(bool accepted, int value) {
  if (!m_receiver) return;
  if (accepted) m_receiver->onEvBoxShapeSelected(value);
  else m_receiver->onEvBoxShapeHitCancel(value);
}
