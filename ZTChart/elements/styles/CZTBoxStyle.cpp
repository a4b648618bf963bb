#include "ZTChart/elements/styles/CZTBoxStyle.h"

#include <algorithm>
#include <cmath>

#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/IElementChart.h"
#include "ZTChart/elements/chart/ChartDrawing.h"
#include "ZTChart/elements/lines/LineRendering.h"
#include "elements/styles/CZTBoxShadow.h"
#include "ZTChart/elements/styles/CZTShape.h"
#include "elements/styles/FrameDrawing.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GraphicsPath.h"
#include "platform/gdi/SolidBrush.h"
#include "vlx/ILSBoxLayout.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChart.h"

using namespace framedrawing;
using Gdiplus::RectF;

namespace {

constexpr double kPoint = 1.0 / 72;

// The node whose style a group node's frame takes: its parent box, its first child box, or itself.
const CZTGroupBox* FrameSource(const CZTGroupBox* node) {
  switch (node->GetGroupBorder()) {
    case 1: return dynamic_cast<const CZTBox*>(node->GetParent());
    case 2:
      for (const CZTGroupBox* child : node->GetChildList())
        if (!child->IsGroup()) return child;
      return nullptr;
    default: return node;
  }
}

bool HasNoFill(const CBackground& background) {
  if (background.style == CBackground::STYLE_NONE) return true;
  if ((background.style & 0x3F) != CBackground::STYLE_PICTURE) return false;
  return !background.picture || !background.picture->GetImage();
}

// The pen widths of a record's border in the page unit: points, or in the inch page unit inches,
// where a drawing style gives its own widths. Any record keeps its border's size in any unit.
BorderWidths StyleWidths(const CBoxStyle* style, bool inches) {
  const auto* own = dynamic_cast<const CZTBoxStyle*>(style);
  if (!inches) return PointWidths(style->style);
  if (!own) return PointWidths(style->style).Scaled(1.0 / 72);
  if (own->IsIgnoreBorderWidth()) return {};
  return {own->GetBorderWidth(), own->GetExtLineWidth(), own->GetInnerLineWidth()};
}

}  // namespace

namespace framedrawing {

BorderWidths PointWidths(EBorderStyle style) {
  int e = 0, i = 0;
  CZTBoxStyle::GetBorderExtInner(style, e, i);
  return {double(e + i + (i > 0 ? 2 : 0)), double(e), double(i)};
}

void SetupBorderPen(Gdiplus::Pen& pen, ELineStyle lineStyle, const BorderWidths& w) {
  pen.SetDashStyle(CChartDrawing::GetDashStyle(lineStyle));
  if (w.inner > 1e-6) {
    const Gdiplus::REAL compound[] = {0, Gdiplus::REAL(w.outer / w.total), Gdiplus::REAL((w.total - w.inner) / w.total), 1};
    pen.SetCompoundArray(compound, 4);
  }
}

Gdiplus::SmoothingMode BorderSmoothing(const BorderWidths& w, const Gdiplus::Pen& pen, bool fine) {
  fine = fine || w.inner > 1e-6 || w.total < 1e-6 || pen.GetDashStyle() != Gdiplus::DashStyleSolid;
  return fine ? CChartDrawing::m_highQualitySmoothingMode : CChartDrawing::m_defaultSmoothingMode;
}

}  // namespace framedrawing

// ---- Construction ----

CZTBoxStyle::CZTBoxStyle(const CZTGroupBox* node, bool groupFrame)
    : CBoxStyle(CBoxStyle::kAllMembers), CShadowStyle(CShadowStyle::kAllMembers) {
  Init();
  m_pChart = node ? node->GetZTChart() : nullptr;
  const CZTGroupBox* source = node && groupFrame ? FrameSource(node) : node;
  if (source && source->GetXPosition()) {
    BoxStyle() = source->GetPositionBoxStyle();
    *BoxShadow() = source->GetPositionShadowStyle();
    if (groupFrame) {
      CBoxStyle::shape = SHAPE_RECTANGLE;
    } else {
      if (node->GetBoxBorder() == 0) CBoxStyle::style = BORDER_NONE;
      if (!node->BoxIsFilled()) {
        CShadowStyle::style = SHADOW_NONE;
        CBoxStyle::shape = SHAPE_RECTANGLE;
      }
    }
  }
  GetBorderInfo();
}

CZTBoxStyle::CZTBoxStyle(XChDrawing* drawing, const IElementChart* chart)
    : CBoxStyle(CBoxStyle::kAllMembers), CShadowStyle(CShadowStyle::kAllMembers) {
  Init();
  m_pChart = chart;
  if (drawing) {
    drawing->GetBoxStyle(BoxStyle());
    drawing->GetBoxShadow(*BoxShadow());
  }
  GetBorderInfo();
}

CZTBoxStyle::CZTBoxStyle(vlxl6::ILSItem* item, const IElementChart* chart, CZTBox* box)
    : CBoxStyle(CBoxStyle::kAllMembers), CShadowStyle(CShadowStyle::kAllMembers) {
  Init();
  m_pChart = chart;
  m_pBox = box;
  if (item) {
    item->GetBackground(BoxStyle());
    item->GetShadow(*BoxShadow());
  }
  CBoxStyle::shape = SHAPE_RECTANGLE;
  GetBorderInfo();
}

CZTBoxStyle::CZTBoxStyle(const IElementChart* chart) : CBoxStyle(CBoxStyle::kAllMembers), CShadowStyle(CShadowStyle::kAllMembers) {
  Init();
  m_pChart = chart;
  if (XChSubChart* subChart = chart ? chart->GetXSubChart() : nullptr) {
    subChart->GetBoxStyle(BoxStyle());
    subChart->GetShadowStyle(*BoxShadow());
  }
  GetBorderInfo();
}

CZTBoxStyle::CZTBoxStyle(const CZtImageStyle& image, const CShadowStyle* shadow, const IElementChart* chart)
    : CBoxStyle(CBoxStyle::kAllMembers), CShadowStyle(shadow ? *shadow : CShadowStyle(CShadowStyle::kAllMembers)) {
  Init();
  m_pChart = chart;
  if (!shadow) CShadowStyle::style = SHADOW_NONE;
  CBoxStyle::shape = SHAPE_RECTANGLE;
  CBoxStyle::background = image.background;
  CBoxStyle::style = image.style;
  CBoxStyle::lineColor = image.lineColor;
  CBoxStyle::lineStyle = image.lineStyle;
  GetBorderInfo();
}

CZTBoxStyle::CZTBoxStyle(const CBoxStyle& style, const IElementChart* chart)
    : CBoxStyle(style), CShadowStyle(CShadowStyle::kAllMembers) {
  Init();
  m_pChart = chart;
  GetBorderInfo();
}

void CZTBoxStyle::Init() {
  m_bDecorated = true;
  m_bBackground = true;
  m_bOutlineOnly = false;
  m_bIgnoreBorderWidth = false;
  m_drawMode = ezbdmAll;
  m_pBox = nullptr;
  m_bFillPage = false;
  m_bSolidShadow = false;
}

void CZTBoxStyle::GetBorderInfo() {
  GetBorderExtInner(CBoxStyle::style, m_iExtLine, m_iInner);
  m_dBorderWidth = GetBorderWidth(m_iExtLine, m_iInner, m_dExtLineWidth, m_dInnerLineWidth);
}

// ---- Border geometry ----

void CZTBoxStyle::GetBorderExtInner(EBorderStyle style, int& e, int& i) {
  struct Lines {
    int e, i;
  };
  static constexpr Lines kLines[] = {{0, 0}, {0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {1, 1},
                                     {1, 2}, {1, 3}, {1, 4}, {2, 1}, {3, 1}, {4, 1}};
  const Lines lines = style >= 0 && style < int(std::size(kLines)) ? kLines[style] : Lines{1, 0};
  e = lines.e;
  i = lines.i;
}

double CZTBoxStyle::GetBorderWidth(int e, int i, double& outer, double& inner) {
  outer = e * kPoint;
  inner = i * kPoint;
  return outer + inner + (i != 0 ? 2 * kPoint : 0);
}

double CZTBoxStyle::GetBorderWidth(EBorderStyle style) {
  int e = 0, i = 0;
  double outer = 0, inner = 0;
  GetBorderExtInner(style, e, i);
  return GetBorderWidth(e, i, outer, inner);
}

double CZTBoxStyle::GetExtBorderWidth(EBorderStyle style) {
  int e = 0, i = 0;
  GetBorderExtInner(style, e, i);
  return e * kPoint + (i > 0 ? 2 * (i + 2) * kPoint : 0);
}

double CZTBoxStyle::GetExtBorderWidthDelta(EBorderStyle style) {
  int e = 0, i = 0;
  GetBorderExtInner(style, e, i);
  return i > 0 ? (i + 2) * kPoint : 0;
}

double CZTBoxStyle::DistToStagger(const CDSize& size) { return std::min(size.cx, size.cy) * 0.25; }
float CZTBoxStyle::DistToStagger(const Gdiplus::SizeF& size) { return std::min(size.Width, size.Height) * 0.25f; }
int CZTBoxStyle::DistToStagger(const CSize& size) { return std::min(size.cx, size.cy) / 4; }

namespace {

// The end points of a side, clockwise; false for a number that is no side.
bool EdgeEnds(int edge, double l, double t, double r, double b, CDPoint& p1, CDPoint& p2) {
  switch (edge) {
    case 0: p1 = {l, b}, p2 = {l, t}; return true;
    case 1: p1 = {l, t}, p2 = {r, t}; return true;
    case 2: p1 = {r, t}, p2 = {r, b}; return true;
    case 3: p1 = {r, b}, p2 = {l, b}; return true;
    default: return false;
  }
}

}  // namespace

void CZTBoxStyle::GetEdgePoints(int edge, const CDRect& rect, CDPoint& p1, CDPoint& p2) {
  CDPoint a, b;
  if (EdgeEnds(edge, rect.left, rect.top, rect.right, rect.bottom, a, b)) p1 = a, p2 = b;
}

void CZTBoxStyle::GetEdgePoints(int edge, const RectF& rect, Gdiplus::PointF& p1, Gdiplus::PointF& p2) {
  CDPoint a, b;
  if (!EdgeEnds(edge, rect.X, rect.Y, rect.GetRight(), rect.GetBottom(), a, b)) return;
  p1 = Gdiplus::PointF(Gdiplus::REAL(a.x), Gdiplus::REAL(a.y));
  p2 = Gdiplus::PointF(Gdiplus::REAL(b.x), Gdiplus::REAL(b.y));
}

void CZTBoxStyle::GetEdgePoints(int edge, const CRect& rect, CPoint& p1, CPoint& p2) {
  CDPoint a, b;
  if (!EdgeEnds(edge, rect.left, rect.top, rect.right, rect.bottom, a, b)) return;
  p1 = CPoint(LONG(a.x), LONG(a.y));
  p2 = CPoint(LONG(b.x), LONG(b.y));
}

void CZTBoxStyle::GetShapePath(Gdiplus::GraphicsPath& path, EBoxShape shape, const RectF& rect, Gdiplus::Unit unit) {
  CZTShape::GetGraphicPath(shape, rect, path, unit);
}

void CZTBoxStyle::FillShape(Graphics* g, EBoxShape shape, const RectF& rect, const Gdiplus::Brush* brush) {
  CZTShape::FillShape(shape, g, rect, brush);
}

void CZTBoxStyle::GetSizeWithShadow(CDRect& rect) const {
  CDRect shadow = rect;
  if (CChartDrawing::GetShadowRect(shadow, *BoxShadow())) rect.UnionRect(rect, shadow);
}

void CZTBoxStyle::GetDevBoxInfo(const CDRect& rect, CDRect& outer, CDRect& inner, double& w1, double& w2) const {
  outer = rect;
  w1 = w2 = 0;
  if (m_iExtLine != 0 && m_iInner != 0) {
    if (m_iExtLine <= m_iInner) {
      w1 = m_dExtLineWidth;
      w2 = (m_iInner / m_iExtLine) * w1;
    } else {
      w2 = m_dInnerLineWidth;
      w1 = (m_iExtLine / m_iInner) * w2;
    }
  } else {
    w1 = m_dExtLineWidth;
  }
  if (!m_bDecorated) {
    inner = outer = rect;
    return;
  }
  outer.DeflateRect(w1 / 2, w1 / 2);
  inner = outer;
  if (m_iInner != 0) {
    const double single = m_pChart ? m_pChart->GetSingleLineWidth() : kPoint;
    const double d = (w1 + w2 + 2 * single) / 2;
    inner.DeflateRect(d, d);
  }
}

int CZTBoxStyle::GetLogBorderWidth() const {
  if (!m_pChart) return 0;
  const auto logical = [this](double inches) {
    CDSize size(0, inches);
    m_pChart->ABStoLP(size);
    return size.cy;
  };
  int E = int(logical(m_dExtLineWidth) + 0.5);
  int I = int(logical(m_dInnerLineWidth) + 0.5);
  const int single = int(logical(m_pChart->GetSingleLineWidth()) + 0.5);
  if (m_iExtLine != 0 && m_iInner != 0) {
    if (m_iExtLine <= m_iInner) I = m_iInner * E / m_iExtLine;
    else E = m_iExtLine * I / m_iInner;
  }
  if (m_iInner == 0) return E;
  return E + I + std::max(1, single);
}

// ---- Drawing ----

bool CZTBoxStyle::IsBelowPixel(const Graphics& g, const CDRect& rect) {
  const double pixels = g.WorldToDevice().ScaleFactor();
  return rect.Width() * pixels < 1.0 && rect.Height() * pixels < 1.0;
}

bool CZTBoxStyle::DrawSmallBox(Graphics* g, const CDRect& rect, bool useBorderColour) {
  const Gdiplus::SolidBrush brush(Opaque(useBorderColour ? CBoxStyle::lineColor : CBoxStyle::background.color));
  return Ok(g->FillRectangle(&brush, ToRectF(rect)));
}

bool CZTBoxStyle::drawShadow(Graphics* g, CViewInfo* vi, const CDRect& rect, bool noFill) {
  CZTBoxShadow shadow(g, vi, this, this, rect, noFill);
  return shadow.Draw(g, vi);
}

CDRect CZTBoxStyle::backgroundRect(const CViewInfo* vi, const CDRect& rect) const {
  const DWORD extent = CBoxStyle::background.fillFlags & (CBackground::kAlignToField | CBackground::kAlignToBox);
  if (extent == 0 && m_pChart) return vi && vi->IsBoxRelativeBackground() ? rect : m_pChart->GetBackgroundRect();
  if (extent == CBackground::kAlignToBox && m_pBox) return m_pBox->GetRect(false);
  return rect;
}

bool CZTBoxStyle::Draw(Graphics* g, CViewInfo* vi, const CDRect& rect, bool keepEmpty) {
  if (!g) return false;
  const bool drawBackground = !m_bOutlineOnly && m_drawMode != ezbdmNoBackground && m_bBackground;
  const bool drawBorder = CBoxStyle::style != BORDER_NONE && (m_bDecorated || m_bOutlineOnly) && m_drawMode != ezbdmNoBorder;
  bool noFill = HasNoFill(CBoxStyle::background);
  const bool shadowOnly = vi && vi->IsShadowOnly();
  if (vi && ((vi->IsSmallBox(rect) && !vi->IsMetafileOrPrinting()) || IsBelowPixel(*g, rect))) {
    // Too small to show more than a spot of colour.
    if (shadowOnly) return true;
    return DrawSmallBox(g, rect, noFill || CBoxStyle::background.style != CBackground::STYLE_SIMPLE);
  }
  if (shadowOnly) {
    if (IsInnerShadow()) return true;
    if (m_bSolidShadow) noFill = false;
    if (m_bDecorated && ((!noFill && drawBackground) || CBoxStyle::style != BORDER_NONE)) return drawShadow(g, vi, rect, noFill);
    return true;
  }
  const EBoxShape savedShape = CBoxStyle::shape;
  const int32_t savedKind = CBoxStyle::background.style;
  const COLORREF savedColour = CBoxStyle::background.color;
  if (!m_bDecorated) CBoxStyle::shape = SHAPE_RECTANGLE;
  if (noFill && !keepEmpty) {
    CBoxStyle::background.style = CBackground::STYLE_SIMPLE;
    CBoxStyle::background.color = CBackground::kWhite;
    noFill = false;
  }
  const CDRect back = backgroundRect(vi, rect);
  bool ok = true;
  if (!IsInnerShadow()) {
    ok = DrawShape(g, this, back, rect, drawBackground, drawBorder, vi);
  } else {
    ok = DrawShape(g, this, back, rect, drawBackground, false, vi);
    if (m_bDecorated && !m_bOutlineOnly && (m_bSolidShadow || !noFill || CBoxStyle::style != BORDER_NONE))
      ok = drawShadow(g, vi, rect, noFill) && ok;
    ok = DrawShape(g, this, back, rect, false, drawBorder, vi) && ok;
  }
  CBoxStyle::shape = savedShape;
  CBoxStyle::background.style = savedKind;
  CBoxStyle::background.color = savedColour;
  return ok;
}

bool CZTBoxStyle::Draw(CDC* dc, CViewInfo* vi, const CDRect& rect, bool keepEmpty) {
  if (!dc) return false;
  Graphics g(dc);
  return Draw(&g, vi, rect, keepEmpty);
}

bool CZTBoxStyle::DrawShape(Graphics* g, CBoxStyle* style, const CDRect& backgroundRect, const CDRect& boxRect,
                            bool drawBackground, bool drawBorder, CViewInfo* vi) {
  if (!g || !style) return false;
  const bool border = drawBorder && style->style != BORDER_NONE;
  const bool inches = g->GetPageUnit() == Gdiplus::UnitInch;
  BorderWidths w = StyleWidths(style, inches);
  if (inches && vi && vi->IsPrinting()) w = w.Scaled(vi->GetScale().cx);
  RectF r = ToRectF(boxRect);
  bool ok = true;
  if (style->background.style != CBackground::STYLE_NONE && drawBackground) {
    const auto half = Gdiplus::REAL(w.outer / 2);
    if (border) r.Inflate(-half, -half);
    {
      CStateScope scope(g);
      Gdiplus::GraphicsPath outline;
      GetShapePath(outline, style->shape, r, g->GetPageUnit());
      ok = Ok(g->SetClip(&outline, Gdiplus::CombineModeIntersect)) &&
           DrawBackground(g, style->background, backgroundRect, boxRect, vi);
    }
    if (!border) return ok;
    r.Inflate(half, half);
  }
  if (!border) return ok;
  const Gdiplus::Color colour = Dimmed(style->lineColor, vi, kDimmedBorderGrey);
  const bool metafile = vi && vi->IsDCMetafile();
  if (metafile && CChartDrawing::GetDashStyle(style->lineStyle) != Gdiplus::DashStyleSolid &&
      CZTShape::IsEnableDCDrawShape(style->shape)) {
    const BorderWidths inchWidths = inches ? w : w.Scaled(1.0 / 72);
    return DrawBorderInMetafile(g, vi, style, boxRect, inchWidths.total, inchWidths.outer, inchWidths.inner, false, -1) && ok;
  }
  CStateScope scope(g);
  if (inches) {
    CChartDrawing::InchToPoints(g, &r);
    w = w.Scaled(72);
  }
  Gdiplus::Pen pen(colour, Gdiplus::REAL(w.total));
  SetupBorderPen(pen, style->lineStyle, w);
  pen.SetLineJoin(CZTShape::GetLineJoin(style->shape));
  CSmoothingModeGuard smoothing(g, BorderSmoothing(w, pen, style->shape == SHAPE_ROUND_RECTANGLE));
  if (metafile && style->shape == SHAPE_RECTANGLE && vi->IsBorderClip()) ok = Ok(g->IntersectClip(r)) && ok;
  CZTShape::DrawShape(style->shape, g, r, &pen, Gdiplus::REAL(w.total));
  return ok;
}

bool CZTBoxStyle::DrawShapeBorder(Graphics* g, CBoxStyle* style, Gdiplus::GraphicsPath& path) {
  if (!g || !style) return false;
  if (style->style == BORDER_NONE) return true;
  const BorderWidths w = StyleWidths(style, g->GetPageUnit() == Gdiplus::UnitInch);
  Gdiplus::Pen pen(Opaque(style->lineColor), Gdiplus::REAL(w.total));
  SetupBorderPen(pen, style->lineStyle, w);
  pen.SetLineJoin(CZTShape::GetLineJoin(style->shape));
  CSmoothingModeGuard smoothing(g, BorderSmoothing(w, pen, style->shape == SHAPE_ROUND_RECTANGLE));
  return Ok(g->DrawPath(&pen, &path));
}
