#include <QImage>

#include <algorithm>

#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/ui/grid/GridCore.h"
#include "platform/ui/grid/GridWordWrap.h"

namespace {

constexpr int kFitDpi = 96, kMinFitSize = 4;

// The cell's text extent in its composed font: the widest line, and all lines together.
CSize MeasureCell(CDC& dc, const CGXStyle& style, int wrapWidth) {
  const LOGFONT logfont = style.GetPixelFont();
  CFont font;
  font.CreateFontIndirect(&logfont);
  dc.SelectObject(&font);
  const std::vector<CString> lines = GridTextLines(&dc, style.GetValueRef(), style.GetWrapText(), wrapWidth);
  CSize size(0, 0);
  for (const CString& line : lines) {
    const CSize extent = dc.GetTextExtent(line.IsEmpty() ? u"X" : line.GetString(), line.IsEmpty() ? 1 : line.GetLength());
    size.cx = std::max<LONG>(size.cx, line.IsEmpty() ? 0 : extent.cx);
    size.cy += extent.cy;
  }
  return size;
}

}  // namespace

void CGXGridCore::ResizeColWidthsToFit(const CGXRange& range) {
  QImage scratch(1, 1, QImage::Format_ARGB32);
  CPainterDevice device(&scratch, kFitDpi, kFitDpi);
  CDC dc(&device);
  for (ROWCOL col = range.left; col <= range.right && col <= GetColCount(); ++col) {
    if (IsColHidden(col)) continue;
    int width = kMinFitSize;
    for (ROWCOL row = range.top; row <= range.bottom && row <= GetRowCount(); ++row)
      width = std::max<int>(width, MeasureCell(dc, ComposeStyleRowCol(row, col), 1 << 20).cx + 2 * kGridTextMargin + 2);
    SetColWidth(col, col, width);
  }
}

void CGXGridCore::ResizeRowHeightsToFit(const CGXRange& range) {
  QImage scratch(1, 1, QImage::Format_ARGB32);
  CPainterDevice device(&scratch, kFitDpi, kFitDpi);
  CDC dc(&device);
  for (ROWCOL row = range.top; row <= range.bottom && row <= GetRowCount(); ++row) {
    if (IsRowHidden(row)) continue;
    int height = kMinFitSize;
    for (ROWCOL col = range.left; col <= range.right && col <= GetColCount(); ++col)
      if (GetColWidth(col) > 0)
        height = std::max<int>(height, MeasureCell(dc, ComposeStyleRowCol(row, col), GetColWidth(col) - 2 * kGridTextMargin).cy + 4);
    SetRowHeight(row, row, height);
  }
}
