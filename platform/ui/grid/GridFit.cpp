#include <QImage>

#include <algorithm>
#include <cstring>
#include <map>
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

// What a cell's text needs in its composed font: the widest line (only when `widths` is set) and
// all lines together. `anyWidth`: the height holds at every width, the text not wrapping and no
// control measuring it. A control that measures its own content answers first.
struct CCellExtent {
  CSize size;
  bool anyWidth = false;
};

CCellExtent MeasureCell(CMeasure& measure, CGXGridCore& grid, ROWCOL row, ROWCOL col, int wrapWidth, bool widths) {
  const CGXStyle style = grid.ComposeStyleRowCol(row, col);
  CSize own(0, 0);
  CGXControl* control = grid.GetControl(style);
  if (control && control->CalcSize(row, col, style, wrapWidth, own)) return {own, false};
  CDC& dc = measure.For(style);
  const CString& value = style.GetValueRef();
  if (IsGridTextOneLine(value, style.GetWrapText())) {
    const LONG width = widths && !value.IsEmpty() ? dc.GetTextExtent(value.GetString(), value.GetLength()).cx : 0;
    return {CSize(width, measure.LineHeight()), true};
  }
  const std::vector<CString> lines = GridTextLines(&dc, value, style.GetWrapText(), wrapWidth);
  CSize size(0, 0);
  for (const CString& line : lines)
    if (widths && !line.IsEmpty()) size.cx = std::max<LONG>(size.cx, dc.GetTextExtent(line.GetString(), line.GetLength()).cx);
  size.cy = LONG(lines.size()) * measure.LineHeight();
  return {size, !style.GetWrapText()};
}

constexpr int kUnknownHeight = -1;

}  // namespace

// One fit of a range's columns and rows. Fitting a column keeps the heights of its cells that hold
// at any width, which spares measuring them again for their rows.
class CGridFit {
public:
  CGridFit(CGXGridCore& grid, const CGXRange& range)
      : m_grid(grid),
        m_range(range.top, range.left, std::min(range.bottom, grid.GetRowCount()), std::min(range.right, grid.GetColCount())) {}

  void FitWidth(ROWCOL col) {
    if (m_grid.IsColHidden(col)) return;
    std::vector<int>& heights = m_heights[col];
    heights.assign(rowCount(), kUnknownHeight);
    int width = kMinFitSize;
    for (ROWCOL row = m_range.top; row <= m_range.bottom; ++row) {
      const CCellExtent extent = MeasureCell(m_measure, m_grid, row, col, 1 << 20, true);
      width = std::max<int>(width, extent.size.cx + 2 * kGridTextMargin + 2);
      if (extent.anyWidth) heights[row - m_range.top] = extent.size.cy;
    }
    m_grid.SetColWidth(col, col, width);
  }

  // Column by column: a column's cells mostly share a font, and each change of font costs.
  void FitHeights() {
    if (m_range.top > m_range.bottom) return;
    std::vector<int> highest(rowCount(), kMinFitSize);
    for (ROWCOL col = m_range.left; col <= m_range.right; ++col) {
      const int width = m_grid.GetColWidth(col);
      if (width <= 0) continue;
      const auto known = m_heights.find(col);
      for (ROWCOL row = m_range.top; row <= m_range.bottom; ++row) {
        if (m_grid.IsRowHidden(row)) continue;
        int height = known == m_heights.end() ? kUnknownHeight : known->second[row - m_range.top];
        if (height == kUnknownHeight) height = MeasureCell(m_measure, m_grid, row, col, width - 2 * kGridTextMargin, false).size.cy;
        highest[row - m_range.top] = std::max(highest[row - m_range.top], height + 4);
      }
    }
    for (ROWCOL row = m_range.top; row <= m_range.bottom; ++row)
      if (!m_grid.IsRowHidden(row)) m_grid.SetRowHeight(row, row, highest[row - m_range.top]);
  }

private:
  size_t rowCount() const { return m_range.top > m_range.bottom ? 0 : size_t(m_range.bottom - m_range.top + 1); }

  CGXGridCore& m_grid;
  const CGXRange m_range;
  CMeasure m_measure;
  // By fitted column, the heights of its cells by row from the range's top.
  std::map<ROWCOL, std::vector<int>> m_heights;
};

void CGXGridCore::ResizeColWidthsToFit(const CGXRange& range) {
  CGridFit fit(*this, range);
  for (ROWCOL col = range.left; col <= range.right && col <= GetColCount(); ++col) fit.FitWidth(col);
}

void CGXGridCore::ResizeRowHeightsToFit(const CGXRange& range) { CGridFit(*this, range).FitHeights(); }

void CGXGridCore::ResizeToFit(const CGXRange& range, const std::vector<ROWCOL>& widths) {
  CGridFit fit(*this, range);
  for (ROWCOL col : widths)
    if (range.left <= col && col <= range.right && col <= GetColCount()) fit.FitWidth(col);
  fit.FitHeights();
}
