#include "elements/styles/CZTBoxShadow.h"

#include <algorithm>
#include <cmath>

#include "ZTChart/elements/chart/IElementChart.h"
#include "ZTChart/elements/chart/ChartDrawing.h"
#include "ZTChart/elements/styles/CZTBoxStyle.h"
#include "ZTChart/elements/styles/CZTShape.h"
#include "elements/styles/FrameDrawing.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GraphicsPath.h"
#include "platform/gdi/SolidBrush.h"

using namespace framedrawing;
using Gdiplus::GraphicsPath;
using Gdiplus::PointF;

namespace {

Gdiplus::ARGB ShadowColour(COLORREF c, const CViewInfo* vi) { return Dimmed(c, vi, kDimmedShadowGrey).GetValue(); }

bool IsMetafile(const CViewInfo* vi) { return vi && vi->IsDCMetafile(); }

// Inches to the page unit of the graphics: device units count pixels, printing scales.
CDSize ToPageUnit(CDSize size, Gdiplus::Graphics* g, const CViewInfo* vi) {
  if (IsDeviceUnit(g->GetPageUnit())) return {size.cx * g->GetDpiX(), size.cy * g->GetDpiY()};
  if (vi && vi->IsPrinting()) return {size.cx * vi->GetScale().cx, size.cy * vi->GetScale().cy};
  return size;
}

}  // namespace

CZTBoxShadow::CZTBoxShadow() : m_pBoxPath(std::make_unique<GraphicsPath>()) {}

CZTBoxShadow::CZTBoxShadow(Graphics* g, CViewInfo* vi, CBoxStyle* style, CShadowStyle* shadow, const CDRect& rect,
                           bool noFill)
    : m_bNoFill(noFill) {
  if (style) m_shape = style->shape;
  m_kind = shadow ? shadow->style : SHADOW_NONE;
  if (m_kind == SHADOW_NONE || !g) {
    m_kind = SHADOW_NONE;
    return;
  }
  m_boxRect = rect;
  const bool swap = m_kind == SHADOW_SUNKEN_LINE || m_kind == SHADOW_SUNKEN;
  m_color1 = ShadowColour(swap ? shadow->hiliteColor : shadow->shadowColor, vi);
  m_color2 = ShadowColour(swap ? shadow->shadowColor : shadow->hiliteColor, vi);
  m_offset = ToPageUnit(CChartDrawing::GetShadowOffset(*shadow), g, vi);
  if ((m_kind == SHADOW_RAISED_LINE || m_kind == SHADOW_SUNKEN_LINE) && style) {
    // The bevel lies around the centre line of the border.
    const double h = ToPageUnit(CDSize(CZTBoxStyle::GetBorderWidth(style->style) / 2, 0), g, vi).cx;
    m_offset.cx += m_offset.cx >= 0 ? h : -h;
    m_offset.cy += m_offset.cy >= 0 ? h : -h;
    m_boxRect.DeflateRect(h, h);
  }
  m_shadowRect = m_boxRect;
  m_shadowRect.OffsetRect(m_offset.cx, m_offset.cy);
  m_pBoxPath = std::make_unique<GraphicsPath>();
  outline(g, m_boxRect, *m_pBoxPath);
}

CZTBoxShadow::~CZTBoxShadow() = default;

void CZTBoxShadow::outline(Graphics* g, const CDRect& rect, GraphicsPath& path) const {
  CZTBoxStyle::GetShapePath(path, m_shape, ToRectF(rect), g->GetPageUnit());
}

bool CZTBoxShadow::Draw(Graphics* g, CViewInfo* vi) {
  if (!g) return false;
  switch (m_kind) {
    case SHADOW_DROP: return Draw1(g, vi);
    case SHADOW_CONTINUOUS_DROP: return Draw2(g, vi);
    case SHADOW_DIFFUSE_LIGHT_DROP: return Draw3(g, vi);
    case SHADOW_POINT_LIGHT_DROP: return Draw4(g, vi);
    case SHADOW_RAISED_LINE:
    case SHADOW_SUNKEN_LINE: return Draw5(g, vi);
    case SHADOW_RAISED:
    case SHADOW_SUNKEN: return Draw7(g, vi);
    case SHADOW_LINE: return Draw9(g, vi);
    default: return true;
  }
}

bool CZTBoxShadow::Draw(CDC* dc, CViewInfo* vi) {
  if (!dc) return false;
  Graphics g(dc);
  return Draw(&g, vi);
}

bool CZTBoxShadow::Draw1(Graphics* g, CViewInfo*) {
  CStateScope scope(g);
  GraphicsPath shape;
  outline(g, m_shadowRect, shape);
  const Gdiplus::SolidBrush brush(m_color1);
  return Ok(g->SetClip(m_pBoxPath.get(), Gdiplus::CombineModeExclude)) && Ok(g->FillPath(&brush, &shape));
}

bool CZTBoxShadow::Draw2(Graphics* g, CViewInfo*) {
  CStateScope scope(g);
  GraphicsPath band, shape;
  CZTShape::GetMovePath(m_shape, ToRectF(m_boxRect), ToRectF(m_shadowRect), band, g->GetPageUnit());
  outline(g, m_shadowRect, shape);
  const Gdiplus::SolidBrush brush(m_color1);
  return Ok(g->SetClip(m_pBoxPath.get(), Gdiplus::CombineModeExclude)) && Ok(g->FillPath(&brush, &band)) &&
         Ok(g->FillPath(&brush, &shape));
}

bool CZTBoxShadow::drawPerspective(Graphics* g, CViewInfo* vi, bool grow) {
  const Gdiplus::Unit unit = g->GetPageUnit();
  const double dx = grow ? std::abs(m_offset.cx) : std::min(std::abs(m_offset.cx), m_boxRect.Width() / 2);
  m_offset.cx = dx;
  m_shadowRect = m_boxRect;
  m_shadowRect.InflateRect(grow ? dx : -dx, 0);
  m_shadowRect.OffsetRect(0, m_offset.cy);
  const Gdiplus::RectF box = ToRectF(m_boxRect), shadow = ToRectF(m_shadowRect);
  GraphicsPath band, shape;
  if (grow) {
    CZTShape::GetEnlargePath(m_shape, box, shadow, band, unit);
    CZTShape::GetEnlargedShapePath(m_shape, box, shadow, shape, unit);
  } else {
    CZTShape::GetShrinkPath(m_shape, box, shadow, band, unit);
    CZTShape::GetShrinkedShapePath(m_shape, box, shadow, shape, unit);
  }
  CStateScope scope(g);
  const Gdiplus::SolidBrush brush(m_color1);
  if (!Ok(g->SetClip(m_pBoxPath.get(), Gdiplus::CombineModeExclude))) return false;
  if (!IsMetafile(vi)) {
    // One region, so no area is painted twice.
    Gdiplus::Region area(&band);
    area.Union(&shape);
    return Ok(g->FillRegion(&brush, &area));
  }
  return Ok(g->FillPath(&brush, &shape)) && Ok(g->SetClip(&shape, Gdiplus::CombineModeExclude)) &&
         Ok(g->FillPath(&brush, &band));
}

bool CZTBoxShadow::Draw3(Graphics* g, CViewInfo* vi) { return drawPerspective(g, vi, false); }

bool CZTBoxShadow::Draw4(Graphics* g, CViewInfo* vi) { return drawPerspective(g, vi, true); }

bool CZTBoxShadow::Draw5(Graphics* g, CViewInfo*) {
  const Gdiplus::Unit unit = g->GetPageUnit();
  GraphicsPath band1, shape1, band2, shape2;
  CZTShape::GetMovePath(m_shape, ToRectF(m_boxRect), ToRectF(m_shadowRect), band1, unit);
  outline(g, m_shadowRect, shape1);
  m_shadowRect = m_boxRect;
  m_shadowRect.OffsetRect(-m_offset.cx, -m_offset.cy);
  CZTShape::GetMovePath(m_shape, ToRectF(m_boxRect), ToRectF(m_shadowRect), band2, unit);
  outline(g, m_shadowRect, shape2);
  const Gdiplus::SolidBrush first(m_color1), second(m_color2);
  bool ok = true;
  {
    CStateScope scope(g);
    ok = Ok(g->SetClip(m_pBoxPath.get(), Gdiplus::CombineModeExclude)) && Ok(g->FillPath(&first, &band1)) &&
         Ok(g->FillPath(&first, &shape1)) && Ok(g->FillPath(&second, &band2)) && Ok(g->FillPath(&second, &shape2));
  }
  // The box's own area shows each colour where the opposite copy does not cover it.
  const auto fillBoxOutside = [&](const GraphicsPath& shape, const Gdiplus::SolidBrush& brush) {
    CStateScope scope(g);
    return Ok(g->SetClip(&shape, Gdiplus::CombineModeExclude)) && Ok(g->FillPath(&brush, m_pBoxPath.get()));
  };
  ok = ok && fillBoxOutside(shape1, first);
  return ok && fillBoxOutside(shape2, second);
}

bool CZTBoxShadow::Draw7(Graphics* g, CViewInfo* vi) {
  const bool right = m_offset.cx >= 0, down = m_offset.cy >= 0;
  const int quadrant = right && down ? 0 : right ? 1 : !down ? 3 : 2;
  m_shadowRect = m_boxRect;
  m_shadowRect.InflateRect(std::abs(m_offset.cx), std::abs(m_offset.cy));
  GraphicsPath outer;
  outline(g, m_shadowRect, outer);
  const auto L = Gdiplus::REAL(m_shadowRect.left), T = Gdiplus::REAL(m_shadowRect.top);
  const auto R = Gdiplus::REAL(m_shadowRect.right), B = Gdiplus::REAL(m_shadowRect.bottom);
  const bool rising = quadrant == 0 || quadrant == 3;  // the diagonal runs from bottom-left to top-right
  const PointF triangle1[] = {rising ? PointF(L, B) : PointF(L, T), rising ? PointF(R, T) : PointF(R, B),
                              rising ? PointF(R, B) : PointF(R, T)};
  const PointF triangle2[] = {triangle1[0], triangle1[1], rising ? PointF(L, T) : PointF(L, B)};
  // The half the offset points to takes colour 1.
  const bool firstGetsColour1 = quadrant == 0 || quadrant == 1;
  const auto paint = [&](const PointF* triangle, Gdiplus::ARGB colour) {
    CStateScope scope(g);
    const Gdiplus::SolidBrush brush(colour);
    if (!Ok(g->SetClip(m_pBoxPath.get(), Gdiplus::CombineModeExclude))) return false;
    if (!IsMetafile(vi)) {
      Gdiplus::Region area(&outer);
      GraphicsPath piece;
      piece.AddPolygon(triangle, 3);
      area.Intersect(&piece);
      return Ok(g->FillRegion(&brush, &area));
    }
    return Ok(g->SetClip(&outer, Gdiplus::CombineModeIntersect)) && Ok(g->FillPolygon(&brush, triangle, 3));
  };
  const bool ok = paint(triangle1, firstGetsColour1 ? m_color1 : m_color2);
  return paint(triangle2, firstGetsColour1 ? m_color2 : m_color1) && ok;
}

bool CZTBoxShadow::Draw9(Graphics* g, CViewInfo*) {
  const Gdiplus::Pen pen(Gdiplus::Color(m_color1), 0);
  CZTShape::DrawShape(m_shape, g, ToRectF(m_shadowRect), &pen, 0);
  return true;
}
