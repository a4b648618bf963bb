#pragma once
// What the small marks drawn over a box share: their two colours, and drawing one with GDI in
// device pixels at a corner given in inches.
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/elements/chart/IElementChart.h"
#include "ZTChart/elements/styles/CZTBoxStyle.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/Graphics.h"

namespace boxmarks {

// The chart shows its symbols and this drawing does not leave them out.
inline bool SymbolsShown(const IElementChart& chart, const CViewInfo* vi) {
  return chart.IsShowSymbols() && chart.IsEnableShowSymbols() && !(vi && vi->IsWithoutSymbols());
}

struct CMarkColours {
  COLORREF fill;
  COLORREF line;
};

// The fill is the box's plain background (white for any other), the line its border colour,
// or the fill's complement where the two would not tell apart.
inline CMarkColours MarkColoursOf(const CZTBox& box) {
  const CZTBoxStyle style(&box, false);
  const COLORREF fill = style.CBoxStyle::background.style == CBackground::STYLE_SIMPLE
                            ? style.CBoxStyle::background.color
                            : CBackground::kWhite;
  const COLORREF border = style.GetBorderColor();
  return {fill, border == fill ? COLORREF(0xFFFFFF - fill) : border};
}

// Calls draw(dc, corner) with the surface's device context and the corner in device pixels.
template <class Draw>
void DrawOnDeviceContext(Gdiplus::Graphics* g, const CDPoint& inches, Draw draw) {
  Gdiplus::PointF corner(Gdiplus::REAL(inches.x), Gdiplus::REAL(inches.y));
  g->TransformPoints(Gdiplus::CoordinateSpaceDevice, Gdiplus::CoordinateSpaceWorld, &corner, 1);
  CDC* dc = g->GetHDC();
  if (!dc) return;
  draw(dc, CDPoint(corner.X, corner.Y));
  g->ReleaseHDC(dc);
}

// Frames the mark's square, which ends at the corner in device pixels, in the line colour over the
// fill; figure(dc, square) then draws inside it with that pen.
template <class Figure>
void DrawMarkSquare(CDC* dc, const CDPoint& corner, const CSize& size, const CMarkColours& colours, Figure figure) {
  const int x = int(corner.x + 0.5), y = int(corner.y + 0.5);
  const CRect square(x - size.cx, y - size.cy, x, y);
  const int saved = dc->SaveDC();
  dc->SetMapMode(MM_TEXT);
  CPen pen(PS_SOLID, 1, colours.line);
  CBrush fill(colours.fill);
  CPen* oldPen = dc->SelectObject(&pen);
  CBrush* oldBrush = dc->SelectObject(&fill);
  dc->Rectangle(&square);
  figure(dc, square);
  dc->SelectObject(oldPen);
  dc->SelectObject(oldBrush);
  dc->RestoreDC(saved);
}

}  // namespace boxmarks
