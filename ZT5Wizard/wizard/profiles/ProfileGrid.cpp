#include "wizard/profiles/ProfileGrid.h"

#include <algorithm>
#include <utility>

#include "platform/ui/Menu.h"
#include "wizard/profiles/ProfileCellControl.h"
#include "platform/ui/MsgMap.h"

namespace {

UINT ProfileHorizontal(uint8_t align) { return (align & 6) == 6 ? DT_CENTER : (align & 6) == 2 ? DT_RIGHT : DT_LEFT; }
UINT ProfileVertical(uint8_t align) { return (align & 24) == 24 ? DT_VCENTER : (align & 24) == 8 ? DT_BOTTOM : DT_TOP; }

}  // namespace

BEGIN_MESSAGE_MAP(CProfileGrid, CGXGridWnd)
ON_WM_SIZE()
ON_MESSAGE(UM_SELCHANGE_DEFERRED, OnDeferredSelChange)
ON_COMMAND(ID_FORMAT, OnFormat)
ON_COMMAND(ID_USE_ORIGINAL_LABEL, OnUseOriginalLabel)
END_MESSAGE_MAP()

void CProfileGrid::OnGridInitialUpdate() {
  CGXGridWnd::OnGridInitialUpdate();
  RegisterControl(WORD(CProfileCellControl::kId), new CProfileCellControl(this));
  GetParam()->m_bAllowSelection = true;
  SetColCount(2);
  HideCols(0, 0);
  LayoutColumns();
}

void CProfileGrid::SetItemRows(int rows) {
  for (int row = 0; row < m_rows; ++row) SetCoveredCellsRowCol(ROWCOL(row + 1), 1, ROWCOL(row + 1), 1);
  m_rows = rows;
  m_editable.assign(size_t(2 * rows), false);
  SetRowCount(ROWCOL(rows));
}

void CProfileGrid::SetCellText(int row, int col, const CString& text, bool editable) {
  if (row < 0 || row >= m_rows || col < 0 || col > 1) return;
  m_editable[size_t(2 * row + col)] = editable;
  SetValueRange(CGXRange(ROWCOL(row + 1), ROWCOL(col + 1)), text);
}

void CProfileGrid::SetRowMerged(int row, bool merged) {
  if (row < 0 || row >= m_rows || merged == IsRowMerged(row)) return;
  SetCoveredCellsRowCol(ROWCOL(row + 1), 1, ROWCOL(row + 1), merged ? 2 : 1);
}

bool CProfileGrid::IsRowMerged(int row) const {
  CGXRange covered;
  return GetCoveredCellsRowCol(ROWCOL(row + 1), 1, covered) && covered.right >= 2;
}

BOOL CProfileGrid::GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType how, int type) {
  const BOOL stored = CGXGridWnd::GetStyleRowCol(row, col, style, how, type);
  if (row < 1 || int(row) > m_rows || col < 1 || col > 2 || type < 0 || !m_owner) return stored;
  const bool editable = m_editable[size_t(2 * (row - 1) + (col - 1))];
  style.SetControl(editable ? WORD(CProfileCellControl::kId) : GX_IDS_CTRL_STATIC).SetReadOnly(!editable);
  COLORREF fill = 0xFFFFFF;
  const bool merged = col == 1 && IsRowMerged(int(row) - 1);
  if (const CTextStyle* text = m_owner->GetCellStyle(int(row) - 1, int(col) - 1, &fill, merged)) {
    style.SetFont(text->font).SetTextColor(text->color).SetWrapText(text->wordWrap != 0);
    style.SetHorizontalAlignment(ProfileHorizontal(text->align)).SetVerticalAlignment(ProfileVertical(text->align));
  }
  style.SetInterior(fill);
  return TRUE;
}

BOOL CProfileGrid::OnValidateCell(ROWCOL row, ROWCOL col) {
  if (row < 1 || int(row) > m_rows || col < 1 || col > 2 || !m_owner) return CGXGridWnd::OnValidateCell(row, col);
  return m_owner->OnCellTextChanged(int(row) - 1, int(col), EditingText());
}

void CProfileGrid::OnChangedSelection() {
  CGXGridWnd::OnChangedSelection();
  m_selChangePending = true;
  PostMessage(UM_SELCHANGE_DEFERRED);
}

LRESULT CProfileGrid::OnDeferredSelChange(WPARAM, LPARAM) {
  if (std::exchange(m_selChangePending, false) && m_owner) m_owner->OnSelectionChanged();
  return 0;
}

std::vector<std::pair<int, int>> CProfileGrid::SelectedCells() {
  std::vector<std::pair<int, int>> cells;
  CGXRange range = GetSelection();
  ROWCOL row = 0, col = 0;
  if (!range.IsValid() && GetCurrentCell(&row, &col)) range = CGXRange(row, col);
  if (!range.IsValid()) return cells;
  for (ROWCOL r = std::max<ROWCOL>(range.top, 1); r <= range.bottom && int(r) <= m_rows; ++r)
    for (ROWCOL c = std::max<ROWCOL>(range.left, 1); c <= std::min<ROWCOL>(range.right, 2); ++c)
      cells.emplace_back(int(r) - 1, int(c) - 1);
  return cells;
}

std::vector<int> CProfileGrid::SelectedRows() {
  std::vector<int> rows;
  for (const auto& [row, col] : SelectedCells())
    if (rows.empty() || rows.back() != row) rows.push_back(row);
  return rows;
}

void CProfileGrid::ShowLines(bool on) {
  CGXStyle lines;
  const CGXPen pen = on ? CGXPen(0, 1, 0xC0C0C0) : CGXPen(5, 0, 0);  // PS_SOLID or PS_NULL
  lines.SetBorders(gxBorderRight, pen).SetBorders(gxBorderBottom, pen);
  ChangeStandardStyle(lines, gxOverride);
  Redraw();
}

void CProfileGrid::LayoutColumns() {
  if (!GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  SetColWidth(1, 1, std::max(int(client.Width() * m_ratio) - 1, 0));
  SetColWidth(2, 2, std::max(int(client.Width() * (1 - m_ratio)) - 1, 0));
}

BOOL CProfileGrid::OnTrackColWidthMove(ROWCOL col, int width) {
  return width >= 2 && CGXGridWnd::OnTrackColWidthMove(col, width);
}

void CProfileGrid::OnEndTracking(ROWCOL col, int hit) {
  CGXGridWnd::OnEndTracking(col, hit);
  if (hit != GX_VERTLINE || col < 1 || col > 2 || !GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  const int room = client.Width() - 2, width = GetColWidth(col);
  if (room <= 0) return;
  SetColWidth(3 - col, 3 - col, std::max(room - width, 0));
  m_ratio = double(col == 1 ? width : room - width) / room;
}

void CProfileGrid::OnSize(UINT, int, int) { LayoutColumns(); }

void CProfileGrid::OnRButtonDown(UINT flags, CPoint point) {
  ROWCOL row = 0, col = 0;
  if (!m_owner || HitTest(point, &row, &col) != GX_CELLHIT || row < 1 || int(row) > m_rows || col < 1 ||
      !m_owner->CanShowCellMenu(int(row) - 1, int(col) - 1))
    return CGXGridWnd::OnRButtonDown(flags, point);
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, ID_FORMAT, u"&Format");
  menu.AppendMenu(MF_STRING, ID_USE_ORIGINAL_LABEL, u"&Use Original Label");
  ClientToScreen(&point);
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

void CProfileGrid::OnUseOriginalLabel() {
  if (m_owner) m_owner->UseOriginalLabel();
}

void CProfileGrid::OnFormat() {
  if (m_owner) m_owner->FormatSelection();
}
