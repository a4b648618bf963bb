#include "panels/profile/CellFrame.h"

#include "VLZtxx/records/CBoxStyle.h"
#include "ZTChart/elements/styles/CZTBoxStyle.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/Graphics.h"
#include "platform/gdi/GraphicsPath.h"

int CCellFrame::Width(int borderStyle) {
  switch (borderStyle) {
    case BORDER_SINGLE: return 1;
    case BORDER_DOUBLE: return 2;
    case BORDER_TRIPLE: return 3;
    case BORDER_QUAD:
    case BORDER_SINGLE_SINGLE: return 4;
    case BORDER_DOUBLE_SINGLE:
    case BORDER_SINGLE_DOUBLE: return 5;
    case BORDER_TRIPLE_SINGLE:
    case BORDER_SINGLE_TRIPLE: return 6;
    case BORDER_QUAD_SINGLE:
    case BORDER_SINGLE_QUAD: return 7;
    default: return 0;
  }
}

int CCellFrame::Width(const CBoxStyle* style) { return style ? Width(style->style) : 0; }

namespace {
int HalfFrame(const CBoxStyle* style) {
  const int width = CCellFrame::Width(style);
  return width / 2 + width % 2;
}
}  // namespace

CRect CCellFrame::Inside(const CRect& rect, const CBoxStyle* style) {
  CRect inside = rect;
  if (!style) return inside;
  const int half = HalfFrame(style);
  inside.DeflateRect(2 * half, 2 * half);
  return inside;
}

CRect CCellFrame::Draw(CDC* dc, const CRect& rect, CBoxStyle* style) {
  if (dc && style) {
    CRect line = rect;
    const int half = HalfFrame(style);
    line.DeflateRect(half, half);
    Gdiplus::Graphics g(dc->GetSafeHdc());
    Gdiplus::GraphicsPath path;
    path.AddRectangle(Gdiplus::RectF(Gdiplus::REAL(line.left), Gdiplus::REAL(line.top), Gdiplus::REAL(line.Width()),
                                     Gdiplus::REAL(line.Height())));
    CZTBoxStyle::DrawShapeBorder(&g, style, path);
  }
  return Inside(rect, style);
}
