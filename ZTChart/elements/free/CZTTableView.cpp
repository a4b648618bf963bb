// The grid of a free table, hidden for the chart's metafile or visible for the editing controller.
#include "ZTChart/elements/free/CZTTableView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CDrawingTableStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/elements/chart/IElementView.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "platform/gdi/ReferenceDevice.h"
#include "platform/ui/WinApp.h"
#include "vlx/XChDrawing.h"
#include "vlx/XVariant.h"

namespace {

constexpr UINT kWindowId = 123, kEditorId = 1234;
constexpr DWORD kVisibleChild = 0x50000000;
constexpr COLORREF kUnset = 0xFF000000, kWhite = 0xFFFFFF;
// The kit's scroll margins while dragging, off for an active controller's grid.
constexpr int kAutoScroll = 30;
constexpr WORD kLineHitWidth = 2;

XChDrawingTable* TableOf(CZTFreeObjTable* table) {
  XChDrawing* drawing = table ? table->GetXDrawing() : nullptr;
  return drawing ? drawing->GetTable() : nullptr;
}

COLORREF Background(XChDrawing* drawing) {
  CBoxStyle box;
  return drawing && drawing->GetBoxStyle(box) && box.background.color != kUnset ? box.background.color : kWhite;
}

COLORREF GridLineColor(XChDrawing* drawing, XChDrawingTable* table) {
  CLineStyle line;
  if (table->GetLineStyle(line) && line.color != kUnset) return line.color;
  CBoxStyle box;
  return drawing->GetBoxStyle(box) ? box.lineColor : 0;
}

UINT Horizontal(uint8_t align) {
  switch (align & 6) {
    case 0: return DT_LEFT;
    case 2: return DT_RIGHT;
    default: return DT_CENTER;
  }
}

UINT Vertical(uint8_t align) {
  switch (align & 0x18) {
    case 0: return DT_TOP;
    case 8: return DT_BOTTOM;
    default: return DT_VCENTER;
  }
}

// A font size at the zoom, half away from zero; never 0 where it was not.
LONG Zoomed(LONG size, double zoom) {
  const LONG scaled = LONG(std::lround(size * zoom));
  return scaled == 0 && size != 0 ? (size < 0 ? -1 : 1) : scaled;
}

XPtr<XChDrawingTableItem> ItemAt(XChDrawingTable* table, int row, int col) {
  XPtr<XChDrawingTableItem> item;
  table->GetItem(row, col, &item);
  return item;
}

CString TextOf(XChDrawingTableItem* item, bool expand) {
  XVariant text;
  item->GetText(text, expand);
  return CString(text.GetText());
}

int Pixels(IElementView* view, double inches, bool horizontal) {
  CDSize size(horizontal ? inches : 0.0, horizontal ? 0.0 : inches);
  view->ABStoDP(size);
  return int(std::lround(horizontal ? size.cx : size.cy));
}

// Spreads the difference between the window and the range over the columns (rows): each gets its
// share, the first ones one pixel more for what remains.
template <class SizeOf, class SetSize>
void Fit(int difference, ROWCOL count, SizeOf sizeOf, SetSize setSize) {
  if (difference == 0 || count == 0) return;
  const int sign = difference < 0 ? -1 : 1;
  const int share = std::abs(difference) / int(count), rest = std::abs(difference) % int(count);
  for (ROWCOL i = 1; i <= count; ++i) setSize(i, sizeOf(i) + sign * (share + (int(i) <= rest ? 1 : 0)));
}

}  // namespace

CZTTableView::CZTTableView(IXTableEditor* controller) : m_pController(controller) {
  Create(kVisibleChild, CRect(0, 0, 0, 0), AfxGetMainWnd(), kWindowId);
  OnInitialUpdate();
  CGXGridParam& param = *GetParam();
  // One cell at a time is edited; ranges are not selected.
  param.m_bAllowSelection = false;
  HideRows(0, 0);
  HideCols(0, 0);
  param.m_nMinTrackColWidth = nMinColWidth;
  param.m_nMinTrackRowHeight = nMinRowHeight;
  param.m_wLineHitWidth = kLineHitWidth;
  const int scroll = controller && !controller->IsInactive() ? 0 : kAutoScroll;
  param.m_nAutoScrollX = param.m_nAutoScrollY = scroll;
  Redraw();
}

CZTTableView::~CZTTableView() {
  if (m_pController && m_pController->GetGridView() == this) m_pController->ResetGridView();
}

void CZTTableView::OnInitialUpdate() {
  Initialize();
  RegisterControl(kCellControl, new CZTTableCellEdit(this, kEditorId), u"ZT Table Cell Edit");
}

CZTFreeObjTable* CZTTableView::GetFreeObjectTable() const {
  return m_pController ? m_pController->GetEditedTable() : nullptr;
}

// Layout

void CZTTableView::SetLayoutParameters(CZTFreeObjTable* table) {
  XChDrawingTable* cells = TableOf(table);
  if (!cells) return;
  const int rows = table->GetRowsCount(), cols = table->GetColumnsCount();
  SetRowCount(ROWCOL(rows));
  SetColCount(ROWCOL(cols));
  ChangeStandardStyle(CGXStyle().SetInterior(Background(table->GetXDrawing())), gxOverride);
  for (int c = 0; c < cols; ++c)
    for (int r = 0; r < rows; ++r) {
      XPtr<XChDrawingTableItem> item = ItemAt(cells, r, c);
      if (!item) continue;
      CGXStyle style;
      style.SetControl(kCellControl);
      CTextStyle text;
      if (item->GetTextStyle(text))
        style.SetHorizontalAlignment(Horizontal(text.align))
            .SetVerticalAlignment(Vertical(text.align))
            .SetTextColor(text.color);
      StoreStyleRowCol(ROWCOL(r + 1), ROWCOL(c + 1), &style, gxCopy);
    }
}

void CZTTableView::SetLayoutViewDependParameters(CZTFreeObjTable* table, IElementView* view, bool forMetafile) {
  XChDrawingTable* cells = TableOf(table);
  if (!cells || !view) return;
  XChDrawing* drawing = table->GetXDrawing();
  const double zoom = view->GetPanViewZoom();
  if (auto* viewWnd = dynamic_cast<CWnd*>(view); viewWnd && GetParent() != viewWnd) SetParent(viewWnd);
  CDRect inner = table->GetInnerRect();
  view->ABStoDP(inner);
  MoveWindow(int(std::lround(inner.left)), int(std::lround(inner.top)), int(std::lround(inner.Width())),
             int(std::lround(inner.Height())));

  const COLORREF background = Background(drawing);
  const CGXPen outer(PS_SOLID, 1, background);
  const CGXPen line(PS_SOLID, std::max(1, int(std::floor(zoom + 0.01))), GridLineColor(drawing, cells));
  const int rows = table->GetRowsCount(), cols = table->GetColumnsCount();
  for (int c = 0; c < cols; ++c)
    for (int r = 0; r < rows; ++r) {
      XPtr<XChDrawingTableItem> item = ItemAt(cells, r, c);
      if (!item) continue;
      const ROWCOL row = ROWCOL(r + 1), col = ROWCOL(c + 1);
      CGXStyle style;
      style.SetBorders(gxBorderLeft, c == 0 ? outer : line).SetBorders(gxBorderRight, c == cols - 1 ? outer : line);
      style.SetBorders(gxBorderTop, r == 0 ? outer : line).SetBorders(gxBorderBottom, r == rows - 1 ? outer : line);
      // The cell being edited on screen shows its text as stored, tags and all.
      style.SetValue(TextOf(item.get(), forMetafile || !IsCurrentCell(row, col)));
      CTextStyle text;
      if (item->GetTextStyle(text)) {
        LOGFONT font = text.font;
        font.lfHeight = Zoomed(font.lfHeight, zoom);
        font.lfWidth = Zoomed(font.lfWidth, zoom);
        style.SetFont(font);
      }
      StoreStyleRowCol(row, col, &style, gxOverride);
    }

  CDrawingTableStyle layout;
  cells->GetTableStyle(layout);
  for (int c = 0; c < cols; ++c)
    SetColWidth(ROWCOL(c + 1), ROWCOL(c + 1), Pixels(view, layout.GetColumnWidth(DWORD(c)), true));
  for (int r = 0; r < rows; ++r)
    SetRowHeight(ROWCOL(r + 1), ROWCOL(r + 1), Pixels(view, layout.GetRowHeight(DWORD(r)), false));

  CRect client;
  GetClientRect(&client);
  const CRect range = CalcRectFromRowCol(0, 0, GetRowCount(), GetColCount());
  Fit(
      client.Width() - range.Width(), GetColCount(), [&](ROWCOL c) { return GetColWidth(c); },
      [&](ROWCOL c, int width) { SetColWidth(c, c, width); });
  Fit(
      client.Height() - range.Height(), GetRowCount(), [&](ROWCOL r) { return GetRowHeight(r); },
      [&](ROWCOL r, int height) { SetRowHeight(r, r, height); });
}

// Picture

HENHMETAFILE CZTTableView::CreateMetaFileW() {
  CReferenceDevice screen;
  CDC window(&screen);
  CRect r = CalcRectFromRowCol(0, 0, GetRowCount(), GetColCount());
  r.OffsetRect(-r.left, -r.top);
  CRect logical = r;
  window.DPtoLP(&logical);
  const RECT bounds{0, 0, logical.right * window.GetDeviceCaps(HORZSIZE) * 100 / window.GetDeviceCaps(HORZRES),
                    logical.bottom * window.GetDeviceCaps(VERTSIZE) * 100 / window.GetDeviceCaps(VERTRES)};
  CSpecMetaFileDC dc(r);
  if (!dc.CreateEnhanced(&window, nullptr, &bounds, u"")) return nullptr;
  dc.SetAttribDC(&window);
  OnGridPrepareDC(&dc);
  OnGridDraw(&dc);
  return dc.CloseEnhanced();
}

int CSpecMetaFileDC::GetClipBox(RECT* rect) const {
  if (!rect) return ERROR_REGION;
  *rect = m_rect;
  return SIMPLEREGION;
}

// Editing

BOOL CZTTableView::OnStartEditing(ROWCOL row, ROWCOL col) {
  if (!CGXGridWnd::OnStartEditing(row, col)) return FALSE;
  if (row == 0 || col == 0) return TRUE;
  m_editRow = row;
  m_editCol = col;
  XChDrawingTable* cells = TableOf(GetFreeObjectTable());
  if (!cells) return TRUE;
  XPtr<XChDrawingTableItem> item = ItemAt(cells, int(row) - 1, int(col) - 1);
  if (!item) return TRUE;
  const CString stored = TextOf(item.get(), false);
  if (stored != GetValueRowCol(row, col)) SetValueRange(CGXRange(row, col), stored);
  return TRUE;
}

BOOL CZTTableView::OnEndEditing(ROWCOL row, ROWCOL col) {
  const BOOL ended = CGXGridWnd::OnEndEditing(row, col);
  if (ended && row == m_editRow && col == m_editCol) {
    if (m_pController) m_pController->OnTableEndEditing(row, col);
    m_editRow = m_editCol = 0;
  }
  return ended;
}

// Resizing

int CZTTableView::sizeBeforeDrag(ROWCOL index, bool column) {
  if (m_trackIndex != index || m_trackColumn != column) {
    m_trackIndex = index;
    m_trackColumn = column;
    m_trackStart = column ? GetColWidth(index) : GetRowHeight(index);
  }
  return m_trackStart;
}

BOOL CZTTableView::OnTrackColWidthMove(ROWCOL col, int width) {
  // The kit widens the column as the mouse moves, so the limit comes from the sizes it started with.
  const int start = sizeBeforeDrag(col, true);
  if (width > start && col < GetColCount()) {
    const int limit = std::max(start, start + GetColWidth(col + 1) - nMinColWidth - 1);
    // A mouse that jumps past the limit leaves the border at it, not where the last move was taken.
    if (width > limit) {
      if (GetColWidth(col) != limit) SetColWidth(col, col, limit);
      return FALSE;
    }
  }
  return CGXGridWnd::OnTrackColWidthMove(col, width);
}

BOOL CZTTableView::OnTrackRowHeightMove(ROWCOL row, int height) {
  const int start = sizeBeforeDrag(row, false);
  if (height > start && row < GetRowCount()) {
    const int limit = std::max(start, start + GetRowHeight(row + 1) - nMinRowHeight - 1);
    if (height > limit) {
      if (GetRowHeight(row) != limit) SetRowHeight(row, row, limit);
      return FALSE;
    }
  }
  return CGXGridWnd::OnTrackRowHeightMove(row, height);
}

void CZTTableView::OnEndTracking(ROWCOL rowOrCol, int hit) {
  CGXGridWnd::OnEndTracking(rowOrCol, hit);
  const bool column = hit == GX_VERTLINE;
  const int start = sizeBeforeDrag(rowOrCol, column);
  m_trackIndex = 0;
  if (!m_pController) return;
  const int asked = column ? GetColWidth(rowOrCol) : GetRowHeight(rowOrCol);
  CSize size(column ? asked : 0, column ? 0 : asked);
  if (column) SetColWidth(rowOrCol, rowOrCol, start);
  else SetRowHeight(rowOrCol, rowOrCol, start);
  m_pController->OnTableEndTracking(column ? 0 : rowOrCol, column ? rowOrCol : 0,
                                    column ? IXTableEditor::kColumnTracked : IXTableEditor::kRowTracked, &size);
  if (column) SetColWidth(rowOrCol, rowOrCol, size.cx);
  else SetRowHeight(rowOrCol, rowOrCol, size.cy);
}

// Right button

bool CZTTableView::handlesRightButton() const { return m_pController && !m_pController->IsInactive(); }

void CZTTableView::OnRButtonDown(UINT flags, CPoint point) {
  if (handlesRightButton()) CGXGridWnd::OnRButtonDown(flags, point);
}

void CZTTableView::OnRButtonUp(UINT flags, CPoint point) {
  if (!handlesRightButton()) return;
  CGXGridWnd::OnRButtonUp(flags, point);
  ROWCOL row = 0, col = 0;
  HitTest(point, &row, &col);
  const auto valid = [](ROWCOL i) { return i != 0 && i != ROWCOL(-1); };
  if (!valid(row) || !valid(col)) return;
  SetCurrentCell(row, col, GX_SCROLLINVIEW | GX_UPDATENOW);
  m_pController->ShowCellContextMenu(row, col);
}

CZTTableView* CZTTableCellEdit::GetTableView() const { return dynamic_cast<CZTTableView*>(Grid()); }
