// Cut and Paste of the grid's cells as plain text, in the layout Copy writes: cells separated by a
// tab, rows ended by CR LF.
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <string_view>

#include "platform/ui/grid/GridCore.h"

namespace {

CString PastedCellText(const QString& text) {
  return CString(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size())));
}

// The clipboard's rows, each split into its cells; a last line ending adds no row.
std::vector<QStringList> PastedRows() {
  QString text = QApplication::clipboard()->text();
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  if (text.endsWith(u'\n')) text.chop(1);
  std::vector<QStringList> rows;
  if (text.isEmpty()) return rows;
  for (const QString& line : text.split(u'\n')) rows.push_back(line.split(u'\t'));
  return rows;
}

// Whether a cell shown takes a cut or pasted text: the first of a covered range, its control edits
// and it is not read-only.
bool TakesClipboardText(CGXGridCore& grid, ROWCOL row, ROWCOL col) {
  if (grid.IsRowHidden(row) || grid.IsColHidden(col)) return false;
  if (CGXRange covered; grid.GetCoveredCellsRowCol(row, col, covered) && (covered.top != row || covered.left != col))
    return false;
  const CGXStyle style = grid.ComposeStyleRowCol(row, col);
  const CGXControl* control = grid.GetControl(style);
  return control && control->CanEdit() && !style.GetReadOnly();
}

}  // namespace

CGXRange CGXGridCore::clipboardRange() const {
  if (m_selection.IsValid()) return m_selection;
  return GetCurrentCell(nullptr, nullptr) ? CGXRange(m_currentRow, m_currentCol) : CGXRange();
}

BOOL CGXGridCore::CanCopy() const { return clipboardRange().IsValid(); }

BOOL CGXGridCore::CanPaste() const {
  const QMimeData* data = QApplication::clipboard()->mimeData();
  return CanCopy() && data && data->hasText() && !data->text().isEmpty();
}

bool CGXGridCore::storeClipboardText(ROWCOL row, ROWCOL col, const CString& text) {
  if (!TakesClipboardText(*this, row, col)) return false;
  CGXControl* control = GetControl(row, col);
  // The control's own check of an edited text, without its warning: a pasted text it refuses is
  // left out rather than asked about.
  m_editing = text;
  const bool valid = control->OnValidate(row, col);
  m_editing.Empty();
  m_warning.Empty();
  if (!valid) return false;
  const CGXStyle value = CGXStyle().SetValue(text);
  return StoreStyleRowCol(row, col, &value, gxOverride);
}

BOOL CGXGridCore::CanCut() {
  const CGXRange range = clipboardRange();
  if (!range.IsValid()) return FALSE;
  for (ROWCOL r = std::max<ROWCOL>(range.top, 1); r <= range.bottom; ++r)
    for (ROWCOL c = std::max<ROWCOL>(range.left, 1); c <= range.right; ++c)
      if (TakesClipboardText(*this, r, c)) return TRUE;
  return FALSE;
}

BOOL CGXGridCore::Cut() {
  if (!CanCut() || (IsEditing() && !EndEditing())) return FALSE;
  const CGXRange range = clipboardRange();
  CopyRange(range);
  const bool locked = m_param.m_bLockUpdate;
  m_param.m_bLockUpdate = true;
  bool changed = false;
  for (ROWCOL r = std::max<ROWCOL>(range.top, 1); r <= range.bottom; ++r)
    for (ROWCOL c = std::max<ROWCOL>(range.left, 1); c <= range.right; ++c) changed = storeClipboardText(r, c, CString()) || changed;
  m_param.m_bLockUpdate = locked;
  Redraw();
  return changed;
}

BOOL CGXGridCore::Paste() {
  if (!CanPaste() || (IsEditing() && !EndEditing())) return FALSE;
  const CGXRange range = clipboardRange();
  const ROWCOL rows = GetRowCount(), cols = GetColCount();
  const bool locked = m_param.m_bLockUpdate;
  m_param.m_bLockUpdate = true;
  bool changed = false;
  ROWCOL r = std::max<ROWCOL>(range.top, 1);
  for (const QStringList& cells : PastedRows()) {
    while (r <= rows && IsRowHidden(r)) ++r;
    if (r > rows) break;
    ROWCOL c = std::max<ROWCOL>(range.left, 1);
    for (const QString& cell : cells) {
      while (c <= cols && IsColHidden(c)) ++c;
      if (c > cols) break;
      changed = storeClipboardText(r, c++, PastedCellText(cell)) || changed;
    }
    ++r;
  }
  m_param.m_bLockUpdate = locked;
  Redraw();
  return changed;
}
