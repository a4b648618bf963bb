#include <QImage>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/ui/grid/GridCore.h"
#include "platform/ui/grid/GridWordWrap.h"

namespace {

constexpr int kFitDpi = 96, kMinFitSize = 4;

// A measuring context that makes a font only when a cell's differs from the last one's.
class CMeasure {
public:
  CMeasure() : m_image(1, 1, QImage::Format_ARGB32), m_device(&m_image, kFitDpi, kFitDpi), m_dc(&m_device) {}
  CDC& For(const CGXStyle& style) {
    const LOGFONT logfont = style.GetPixelFont();
    if (!m_font || std::memcmp(&logfont, &m_logfont, sizeof logfont) != 0) {
      // The new font is selected before the old one goes.
      auto next = std::make_unique<CFont>();
      next->CreateFontIndirect(&logfont);
      m_dc.SelectObject(next.get());
      m_font = std::move(next);
      m_logfont = logfont;
      m_lineHeight = m_dc.GetTextExtent(u"X", 1).cy;
    }
    return m_dc;
  }
  // Every line of the font selected last is this high, whatever it holds.
  int LineHeight() const { return m_lineHeight; }

private:
  QImage m_image;
  CPainterDevice m_device;
  CDC m_dc;
  LOGFONT m_logfont{};
  std::unique_ptr<CFont> m_font;
  int m_lineHeight = 0;
};

// The cell's text extent in its composed font: the widest line (only when `widths` is set), and
// all lines together. A control that measures its own content answers first.
CSize MeasureCell(CMeasure& measure, CGXGridCore& grid, ROWCOL row, ROWCOL col, int wrapWidth, bool widths) {
  const CGXStyle style = grid.ComposeStyleRowCol(row, col);
  CSize own(0, 0);
  CGXControl* control = grid.GetControl(style);
  if (control && control->CalcSize(row, col, style, wrapWidth, own)) return own;
  CDC& dc = measure.For(style);
  const std::vector<CString> lines = GridTextLines(&dc, style.GetValueRef(), style.GetWrapText(), wrapWidth);
  CSize size(0, 0);
  for (const CString& line : lines)
    if (widths && !line.IsEmpty()) size.cx = std::max<LONG>(size.cx, dc.GetTextExtent(line.GetString(), line.GetLength()).cx);
  size.cy = LONG(lines.size()) * measure.LineHeight();
  return size;
}

}  // namespace

void CGXGridCore::ResizeColWidthsToFit(const CGXRange& range) {
  CMeasure measure;
  for (ROWCOL col = range.left; col <= range.right && col <= GetColCount(); ++col) {
    if (IsColHidden(col)) continue;
    int width = kMinFitSize;
    for (ROWCOL row = range.top; row <= range.bottom && row <= GetRowCount(); ++row)
      width = std::max<int>(width, MeasureCell(measure, *this, row, col, 1 << 20, true).cx + 2 * kGridTextMargin + 2);
    SetColWidth(col, col, width);
  }
}

void CGXGridCore::ResizeRowHeightsToFit(const CGXRange& range) {
  const ROWCOL bottom = std::min(range.bottom, GetRowCount()), right = std::min(range.right, GetColCount());
  if (range.top > bottom) return;
  std::vector<int> heights(bottom - range.top + 1, kMinFitSize);
  // Column by column: a column's cells mostly share a font, and each change of font costs.
  CMeasure measure;
  for (ROWCOL col = range.left; col <= right; ++col) {
    const int width = GetColWidth(col);
    if (width <= 0) continue;
    for (ROWCOL row = range.top; row <= bottom; ++row)
      if (!IsRowHidden(row))
        heights[row - range.top] =
            std::max<int>(heights[row - range.top], MeasureCell(measure, *this, row, col, width - 2 * kGridTextMargin, false).cy + 4);
  }
  for (ROWCOL row = range.top; row <= bottom; ++row)
    if (!IsRowHidden(row)) SetRowHeight(row, row, heights[row - range.top]);
}
