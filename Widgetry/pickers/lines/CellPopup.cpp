#include "Widgetry/CellPopup.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>

#include "platform/SysColors.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/WinApp.h"

namespace {

constexpr UINT kPopupGoneNotice = 0x943;
constexpr COLORREF kFrame = RGB(8, 36, 107);

void ThinEdge(CDC* dc, const CRect& r, bool raised) {
  const COLORREF topLeft = GetSysColor(raised ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW);
  const COLORREF bottomRight = GetSysColor(raised ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT);
  dc->FillSolidRect(r.left, r.top, r.Width(), 1, topLeft);
  dc->FillSolidRect(r.left, r.top, 1, r.Height(), topLeft);
  dc->FillSolidRect(r.left, r.bottom - 1, r.Width(), 1, bottomRight);
  dc->FillSolidRect(r.right - 1, r.top, 1, r.Height(), bottomRight);
}

COLORREF Blend(COLORREF a, COLORREF b, int percentOfA) {
  auto mix = [percentOfA](int x, int y) { return BYTE((x * percentOfA + y * (100 - percentOfA)) / 100); };
  return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b)));
}

}  // namespace

COLORREF CellPopupTint() {
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  auto lift = [](int c) { return BYTE(c + (255 - c) * 4 / 5); };
  return RGB(lift(GetRValue(face)), lift(GetGValue(face)), lift(GetBValue(face)));
}

void CellPopupFrame(CDC* dc, const CRect& r, COLORREF colour) {
  dc->FillSolidRect(r.left, r.top, r.Width(), 1, colour);
  dc->FillSolidRect(r.left, r.bottom - 1, r.Width(), 1, colour);
  dc->FillSolidRect(r.left, r.top, 1, r.Height(), colour);
  dc->FillSolidRect(r.right - 1, r.top, 1, r.Height(), colour);
}

BEGIN_MESSAGE_MAP(CXCellPopup, CPopupBase)
ON_WM_PAINT()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

CXCellPopup::CXCellPopup(CWnd* parent, bool flat, int value, const Shape& shape, const CString& noneText)
    : m_parent(parent),
      m_flat(flat),
      m_cells(shape.cells),
      m_columns(std::max(1, shape.columns)),
      m_cellWidth(shape.cellWidth),
      m_cellHeight(shape.cellHeight),
      m_noCell(shape.noCell),
      m_noneValue(shape.noneValue),
      m_hotCell(shape.noCell),
      m_currentCell(shape.noCell),
      m_opening(value),
      m_value(value),
      m_destroyMessage(shape.destroyMessage),
      m_noticeMain(shape.noticeMain),
      m_noneText(noneText),
      m_noneTextPad(4 * 2) {}

bool CXCellPopup::doCreate(CPoint point, bool visible) {
  if (!m_parent || !m_parent->GetSafeHwnd()) return false;
  // Laid out while hidden, so that it appears in its place.
  if (!CreatePopup(CRect(point.x, point.y, point.x + 100, point.y + 100), m_parent, false, false)) return false;
  setWindowSize();
  m_currentCell = findCell(m_opening);
  if (visible) ShowWindow(SW_SHOW);
  return true;
}

int CXCellPopup::gridTop() const { return HasNoneRow() ? m_margin + m_noneRect.Height() + m_margin : m_margin; }

void CXCellPopup::setWindowSize() {
  const int m = m_margin;
  m_rows = (m_cells + m_columns - 1) / m_columns;
  CRect window;
  GetWindowRect(&window);
  int width = m_columns * m_cellWidth + 2 * m;
  int height = m_rows * m_cellHeight + 2 * m;
  m_noneRect = CRect();
  if (HasNoneRow()) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectStockObject(DEFAULT_GUI_FONT);
    const CSize text = dc.GetTextExtent(m_noneText.GetString(), m_noneText.GetLength());
    width = std::max<int>(width, text.cx + m_noneTextPad);
    m_noneRect = CRect(m, m, width - m, 2 * m + text.cy + 4 * m + 2);
    height += 2 * m + m_noneRect.Height();
  }
  m_windowRect = CRect(window.left, window.top, window.left + width, window.top + height);
  ClipWindowRect(m_windowRect);
  MoveWindow(m_windowRect, TRUE);
}

bool CXCellPopup::getCellRect(int cell, CRect& rect) const {
  if (cell == -1) {
    if (!HasNoneRow()) return false;
    rect = m_noneRect;
    return true;
  }
  if (cell < 0 || cell >= m_cells) return false;
  const int left = gridLeft(cell % m_columns), top = gridTop() + (cell / m_columns) * m_cellHeight;
  rect = CRect(left, top, left + m_cellWidth, top + m_cellHeight);
  return true;
}

int CXCellPopup::getIndex(int row, int column) const {
  if (row < 0 || column < 0 || column >= m_columns) return m_noCell;
  const int cell = row * m_columns + column;
  return cell < m_cells ? cell : m_noCell;
}

int CXCellPopup::findCell(int value) const {
  if (HasNoneRow() && value == m_noneValue) return -1;
  for (int cell = 0; cell < m_cells; ++cell)
    if (cellValue(cell) == value) return cell;
  return m_noCell;
}

void CXCellPopup::changeSelection(int cell) {
  const int old = m_hotCell;
  m_hotCell = m_noCell;
  CRect r;
  if (GetSafeHwnd() && getCellRect(old, r)) Invalidate(FALSE);
  m_hotCell = cell;
  if (GetSafeHwnd() && getCellRect(cell, r)) Invalidate(FALSE);
  m_value = cell == -1 ? m_noneValue : cellValue(cell);
  reportChange(m_value);
}

int CXCellPopup::nextCell(UINT key) const {
  const int hot = m_hotCell;
  const bool none = hot == -1, nothing = !none && (hot < 0 || hot >= m_cells);
  const int row = none || nothing ? -1 : hot / m_columns, column = none || nothing ? -1 : hot % m_columns;
  const int last = m_cells - 1;
  switch (key) {
    case VK_LEFT:
      if (nothing || none || hot == 0) return -1;
      return column == 0 ? getIndex(row - 1, m_columns - 1) : hot - 1;
    case VK_UP:
      if (none) return last;
      if (nothing || row == 0) return -1;
      return getIndex(row - 1, column);
    case VK_RIGHT: {
      if (none) return 0;
      if (nothing) return -1;
      const int next = column == m_columns - 1 ? getIndex(row + 1, 0) : getIndex(row, column + 1);
      return next == m_noCell ? -1 : next;
    }
    case VK_DOWN: {
      if (none) return 0;
      if (nothing) return -1;
      const int next = getIndex(row + 1, column);
      return next == m_noCell ? -1 : next;
    }
  }
  return hot;
}

void CXCellPopup::OnKeyDown(UINT key, UINT, UINT) {
  switch (key) {
    case VK_RETURN:
    case VK_SPACE:
      endSelection(1);
      return;
    case VK_ESCAPE:
      m_value = m_opening;
      endSelection(2);
      return;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
      const int target = nextCell(key);
      // A move to a none row the popup lacks stays put.
      if (target == -1 && !HasNoneRow()) return;
      if (target != m_noCell) changeSelection(target);
      return;
    }
  }
}

void CXCellPopup::OnMouseMove(UINT, CPoint point) {
  if (HasNoneRow() && m_noneRect.PtInRect(point)) {
    if (m_hotCell != -1) changeSelection(-1);
    return;
  }
  for (int cell = 0; cell < m_cells; ++cell) {
    CRect r;
    if (getCellRect(cell, r) && r.PtInRect(point)) {
      if (m_hotCell != cell) changeSelection(cell);
      return;
    }
  }
}

void CXCellPopup::OnLButtonUp(UINT, CPoint point) {
  CPoint screen = point;
  ClientToScreen(&screen);
  if (keepsOpenOverAux() && m_auxRect.PtInRect(screen)) return;
  CRect window;
  GetWindowRect(&window);
  endSelection(window.PtInRect(screen) ? 1 : 2);
}

void CXCellPopup::doDestroyForWnd(CWnd* focusTo) {
  if (!GetSafeHwnd()) return;
  ShowWindow(SW_HIDE);
  PostMessage(m_destroyMessage, 0, 0);
  if (focusTo && focusTo->GetSafeHwnd()) focusTo->SetFocus();
}

void CXCellPopup::endSelection(int code) {
  if (m_ending) return;
  m_ending = true;
  const bool accepted = code == 1;
  const int value = accepted ? (m_hotCell == -1 && HasNoneRow() ? m_noneValue : m_value) : m_opening;
  doDestroyForWnd(m_parent);
  reportEnd(accepted, value);
  m_ending = false;
  // The receiver may have run a dialog, during which the window went.
  if (m_windowGone) delete this;
}

void CXCellPopup::DisposePopup() {
  m_value = m_opening;
  endSelection(2);
}

BOOL CXCellPopup::PreTranslateMessage(MSG* message) { return CPopupBase::PreTranslateMessage(message); }

INT_PTR CXCellPopup::OnToolHitTest(CPoint point, TOOLINFO* info) const {
  for (int cell = 0; cell < m_cells; ++cell) {
    CRect r;
    if (!getCellRect(cell, r) || !r.PtInRect(point)) continue;
    if (info) {
      info->uId = UINT_PTR(cell + 1);
      info->rect = r;
      info->lpszText = cellName(cell);
    }
    return cell + 1;
  }
  return -1;
}

LRESULT CXCellPopup::OnUmDestroy(WPARAM, LPARAM) {
  DestroyWindow();
  return 0;
}

BOOL CXCellPopup::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // Each chooser has its own destroy message.
  if (message == m_destroyMessage) {
    const LRESULT r = OnUmDestroy(wParam, lParam);
    if (result) *result = r;
    return TRUE;
  }
  return CPopupBase::OnWndMsg(message, wParam, lParam, result);
}

void CXCellPopup::PostNcDestroy() {
  if (m_noticeMain) {
    if (CWnd* main = AfxGetMainWnd(); main && main->GetSafeHwnd()) main->PostMessage(kPopupGoneNotice, 0, 0);
  }
  if (m_ending) m_windowGone = true;
  else delete this;
}

void CXCellPopup::OnPaint() {
  CPaintDC dc(this);
  dc.SelectStockObject(DEFAULT_GUI_FONT);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, m_flat ? CellPopupTint() : GetSysColor(COLOR_BTNFACE));
  if (HasNoneRow()) drawCell(&dc, -1);
  for (int cell = 0; cell < m_cells; ++cell) drawCell(&dc, cell);
  if (m_flat) {
    CellPopupFrame(&dc, client, kFrame);
  } else {
    ThinEdge(&dc, client, true);
    CRect inner(client);
    inner.DeflateRect(1, 1);
    ThinEdge(&dc, inner, true);
  }
}

void CXCellPopup::drawCell(CDC* dc, int cell) {
  CRect r;
  if (!getCellRect(cell, r)) return;
  const bool hot = cell == m_hotCell, current = cell == m_currentCell;
  const COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
  auto text = [&](const CRect& area) {
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(GetSysColor(COLOR_BTNTEXT));
    const CSize e = dc->GetTextExtent(m_noneText.GetString(), m_noneText.GetLength());
    dc->TextOut(area.left + (area.Width() - e.cx) / 2, area.top + (area.Height() - e.cy) / 2, m_noneText.GetString(),
                m_noneText.GetLength());
  };
  if (m_flat) {
    const COLORREF tint = CellPopupTint();
    const COLORREF mark = hot && current ? RGB(132, 146, 181) : hot ? RGB(181, 190, 214) : RGB(214, 215, 222);
    dc->FillSolidRect(&r, tint);
    CRect inner(r);
    inner.DeflateRect(cell == -1 ? 1 : 2, cell == -1 ? 1 : 2);
    if (hot || current) {
      dc->FillSolidRect(&inner, mark);
      CellPopupFrame(dc, inner, kFrame);
    }
    if (cell == -1) {
      text(inner);
      return;
    }
    inner.DeflateRect(m_margin - 1, m_margin - 1);
    if (!tintsPictures()) {
      drawPicture(dc, cell, inner.TopLeft(), ink);
    } else if (hot) {
      // Lifted: a shadow where the picture would lie, the picture 2 pixels up and left.
      drawPicture(dc, cell, inner.TopLeft(), GetSysColor(COLOR_BTNSHADOW));
      drawPicture(dc, cell, CPoint(inner.left - 2, inner.top - 2), ink);
    } else {
      drawPicture(dc, cell, inner.TopLeft(), current ? ink : Blend(ink, tint, 45));
    }
    return;
  }
  if (cell == -1) {
    dc->FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));
    CRect inner(r);
    inner.DeflateRect(1, 1);
    dc->FillSolidRect(&inner, current && !hot ? RGB(227, 227, 227) : GetSysColor(COLOR_BTNFACE));
    CRect hollow(inner);
    hollow.DeflateRect(2 * m_margin, 2 * m_margin);
    CellPopupFrame(dc, hollow, GetSysColor(COLOR_BTNSHADOW));
    if (hot) ThinEdge(dc, inner, true);
    else if (current) ThinEdge(dc, inner, false);
    text(inner);
    return;
  }
  dc->FillSolidRect(&r, GetSysColor(current && !hot ? COLOR_BTNHIGHLIGHT : COLOR_BTNFACE));
  if (hot) ThinEdge(dc, r, true);
  else if (current) ThinEdge(dc, r, false);
  CRect well(r);
  well.DeflateRect(m_margin + 1, m_margin + 1);
  dc->FillSolidRect(&well, GetSysColor(COLOR_BTNFACE));
  CellPopupFrame(dc, well, GetSysColor(COLOR_BTNSHADOW));
  well.DeflateRect(pictureInset(), pictureInset());
  drawPictureIn(dc, cell, well, ink);
}
