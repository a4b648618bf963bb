// Borders that are not a box's own outline: the four sides of a cell, and dashed box borders
// drawn with GDI pens for metafiles.
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/IElementChart.h"
#include "ZTChart/elements/chart/ChartDrawing.h"
#include "ZTChart/elements/lines/LineRendering.h"
#include "ZTChart/elements/styles/CExtBorderList.h"
#include "ZTChart/elements/styles/CZTBoxStyle.h"
#include "ZTChart/elements/styles/CZTShape.h"
#include "elements/styles/FrameDrawing.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/HatchBrush.h"

using namespace framedrawing;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

constexpr LONG kBorderFields = CBoxStyle::M_STYLE | CBoxStyle::M_LINE_COLOR | CBoxStyle::M_LINE_STYLE;

bool IsDrawnSide(const CBoxStyle* side) {
  return side && side->style != BORDER_NONE && side->lineColor != CBackground::kNoColor;
}

bool IsMixed(const CBoxStyle* side) { return (side->members & kBorderFields) != kBorderFields; }

// Several cells with different borders: a hatched line stands for them.
bool DrawMixedSide(Gdiplus::Graphics* g, const RectF& r, int side) {
  const Gdiplus::HatchBrush hatch(Gdiplus::HatchStyleDiagonalCross, Gdiplus::Color(0xFF000000), Gdiplus::Color(0xFFC0C0C0));
  const Gdiplus::Pen pen(&hatch, g->GetPageUnit() == Gdiplus::UnitInch ? 4.0f / 72 : 4.0f);
  PointF p1, p2;
  CZTBoxStyle::GetEdgePoints(side, r, p1, p2);
  return Ok(g->DrawLine(&pen, p1, p2));
}

// Points, or inches for the inch page unit.
BorderWidths SideWidths(const CBoxStyle* side, Gdiplus::Unit unit) {
  const BorderWidths w = PointWidths(side->style);
  return unit == Gdiplus::UnitInch ? w.Scaled(1.0 / 72) : w;
}

// A run of n equal sides from side k, as one rectangle or one open polyline.
bool DrawSideRun(Gdiplus::Graphics* g, RectF r, const CBoxStyle* side, int k, int n, const CViewInfo* vi) {
  BorderWidths w = SideWidths(side, g->GetPageUnit());
  const Gdiplus::Color colour = Dimmed(side->lineColor, vi, kDimmedBorderGrey);
  CStateScope scope(g);
  if (vi && vi->IsDCMetafile() && g->GetPageUnit() == Gdiplus::UnitInch) {
    CChartDrawing::InchToPoints(g, &r);
    w = w.Scaled(72);
  }
  Gdiplus::Pen pen(colour, Gdiplus::REAL(w.total));
  SetupBorderPen(pen, side->lineStyle, w);
  CSmoothingModeGuard smoothing(g, BorderSmoothing(w, pen));
  if (k == 0 && n >= 4) return Ok(g->DrawRectangle(&pen, r));
  std::vector<PointF> points(size_t(n) + 1);
  PointF unused;
  for (int s = 0; s < n; ++s) CZTBoxStyle::GetEdgePoints((k + s) % 4, r, points[size_t(s)], unused);
  CZTBoxStyle::GetEdgePoints((k + n - 1) % 4, r, unused, points[size_t(n)]);
  return Ok(g->DrawLines(&pen, points.data(), n + 1));
}

}  // namespace

bool CZTBoxStyle::DrawCellBorder(Graphics* g, const CDRect& rect, CBoxStyle* sides[4], CViewInfo* vi) {
  if (!g) return false;
  RectF r = ToRectF(rect);
  // Double borders lie inside the cell, so the outer line meets the neighbour's.
  for (int k = 0; k < 4; ++k) {
    if (!sides[k] || !IsDoubleBorder(sides[k]->style)) continue;
    const auto h = Gdiplus::REAL(GetExtBorderWidthDelta(sides[k]->style) / 2);
    if (k == 0) r.X += h;
    if (k == 1) r.Y += h;
    if (k == 0 || k == 2) r.Width -= h;
    if (k == 1 || k == 3) r.Height -= h;
  }
  bool ok = true;
  for (int k = 0; k < 4; ++k) {
    const CBoxStyle* side = sides[k];
    if (!IsDrawnSide(side)) continue;
    if (IsMixed(side)) {
      ok = DrawMixedSide(g, r, k) && ok;
      continue;
    }
    int n = 1;
    while (k + n <= 4 && sides[(k + n) % 4] && sides[(k + n) % 4]->IsEqual(*side)) ++n;
    ok = DrawSideRun(g, r, side, k, n, vi) && ok;
    k += n - 1;
  }
  return ok;
}

bool CZTBoxStyle::DrawCellBorder(Graphics* g, const CDRect& rect, CBoxStyle* left, CBoxStyle* top, CBoxStyle* right,
                                 CBoxStyle* bottom, CViewInfo* vi) {
  CBoxStyle* sides[4] = {left, top, right, bottom};
  return DrawCellBorder(g, rect, sides, vi);
}

bool CZTBoxStyle::DrawExtCellBorder(Graphics* g, CViewInfo* vi, CZTBox* box, const CExtBorderList* list) {
  if (!g || !box || !list) return false;
  const bool metafile = vi && vi->IsDCMetafile();
  const CZTBoxStyle boxStyle(box, false);
  const CDRect borderRect = box->GetBorderRect(false);
  bool ok = true;
  for (const ExtBorderInfoItem& item : *list) {
    if (!item.style) continue;
    double w = GetBorderWidth(item.style->style), bw = boxStyle.GetBorderWidth();
    CStateScope scope(g);
    if (!Ok(g->IntersectClip(ToRectF(item.rect)))) {
      ok = false;
      continue;
    }
    const Gdiplus::Color colour = Dimmed(item.style->lineColor, vi, kDimmedBorderGrey);
    BorderWidths widths = SideWidths(item.style, g->GetPageUnit());
    RectF r = ToRectF(borderRect);
    if (metafile && g->GetPageUnit() == Gdiplus::UnitInch) {
      CChartDrawing::InchToPoints(g, &r);
      widths = widths.Scaled(72);
      w *= 72, bw *= 72;
    }
    Gdiplus::Pen pen(colour, Gdiplus::REAL(w));
    SetupBorderPen(pen, item.style->lineStyle, widths);
    CSmoothingModeGuard smoothing(g, BorderSmoothing(widths, pen));
    // The stroke ends exactly at the inside of the box's border and follows its shape.
    Gdiplus::GraphicsPath path;
    CZTShape::GetInnerGraphicPath(boxStyle.GetBoxShape(), r, path, Gdiplus::REAL(bw), Gdiplus::REAL(-w / 2));
    ok = Ok(g->DrawPath(&pen, &path)) && ok;
  }
  return ok;
}

namespace {

// One GDI outline or side of the rectangle with the pen and the null brush selected; the whole
// outline may be kept within the pen's reach.
void DrawGdiFrame(CDC* dc, EBoxShape shape, CRect rect, int edge, int penWidth, const CViewInfo* vi) {
  if (edge < 0) {
    if (vi && vi->IsPenExtentClip()) {
      const int reach = (penWidth + 1) / 2;
      dc->IntersectClipRect(rect.left - reach, rect.top - reach, rect.right + reach, rect.bottom + reach);
    }
    CZTShape::DrawShape(shape, dc, rect);
    return;
  }
  CPoint p1, p2;
  CZTBoxStyle::GetEdgePoints(edge, rect, p1, p2);
  dc->MoveTo(p1);
  dc->LineTo(p2);
}

// Whole pixels, at least one; one pixel and cosmetic with fixed line widths.
int MetafilePenWidth(double width, const CViewInfo* vi) {
  return vi && vi->IsFixedLineWidths() ? 1 : std::max(1, int(width));
}

CPen MetafilePen(const CBoxStyle* style, double width, const CViewInfo* vi) {
  DWORD penStyle = DWORD(style->lineStyle) | PS_ENDCAP_FLAT;
  if (vi && vi->IsFixedLineWidths()) penStyle &= ~DWORD(PS_GEOMETRIC);
  LOGBRUSH brush;
  brush.lbStyle = BS_SOLID;
  brush.lbColor = style->lineColor;
  return CPen(penStyle, MetafilePenWidth(width, vi), &brush);
}

}  // namespace

bool CZTBoxStyle::DrawBorderInMetafile(Graphics* g, CViewInfo* vi, CBoxStyle* style, const CDRect& rect, double total,
                                       double outer, double inner, bool noDeflate, int edge) {
  if (!g || !style) return false;
  CStateScope scope(g);
  RectF r = ToRectF(rect);
  if (!noDeflate) r.Inflate(Gdiplus::REAL(-outer / 2), Gdiplus::REAL(-outer / 2));
  CChartDrawing::InchToPixels(g, &r);
  const double dpi = g->GetDpiX();
  total *= dpi, outer *= dpi, inner *= dpi;
  Gdiplus::Matrix world;
  g->GetTransform(&world);
  const double scale = g->GetPageScale();
  const double x = (r.X + world.OffsetX()) * scale, y = (r.Y + world.OffsetY()) * scale;
  const double w = r.Width * scale, h = r.Height * scale;
  CRect box(LONG(x + 0.5), LONG(y + 0.5), LONG(x + w + 0.5), LONG(y + h + 0.5));
  CDC* dc = g->GetHDC();
  if (!dc) return false;
  dc->LPtoDP(&box);
  const int saved = dc->SaveDC();
  dc->SetMapMode(MM_TEXT);
  dc->DPtoLP(&box);
  box.right += 1;
  box.bottom += 1;
  CPen outerPen = MetafilePen(style, outer, vi);
  CPen* oldPen = dc->SelectObject(&outerPen);
  CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
  DrawGdiFrame(dc, style->shape, box, edge, MetafilePenWidth(outer, vi), vi);
  std::optional<CPen> innerPen;
  if (inner > 1e-6) {
    innerPen.emplace(MetafilePen(style, inner, vi));
    dc->SelectObject(&*innerPen);
    const LONG d = std::max(1, int(total - (outer + inner) / 2));
    CRect inside = box;
    if (edge < 0) inside.DeflateRect(d, d);
    else if (edge == 0) inside.left += d;
    else if (edge == 1) inside.top += d;
    else if (edge == 2) inside.right -= d;
    else if (edge == 3) inside.bottom -= d;
    DrawGdiFrame(dc, style->shape, inside, edge, MetafilePenWidth(inner, vi), vi);
  }
  dc->SelectObject(oldPen);
  if (auto* brush = dynamic_cast<CBrush*>(oldBrush)) dc->SelectObject(brush);
  dc->RestoreDC(saved);
  g->ReleaseHDC(dc);
  return true;
}
