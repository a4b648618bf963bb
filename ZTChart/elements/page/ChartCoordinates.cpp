// Chart coordinates against logical units and device pixels, the page margins that enter them,
// and the set-up of a graphics that draws in chart inches.
#include <algorithm>
#include <cmath>

#include "VLZtxx/records/CShadowStyle.h"
#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "elements/chart/DeviceGeometry.h"
#include "elements/page/PrintPageTransform.h"
#include "ZTChart/elements/chart/IElementView.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/Graphics.h"
#include "platform/gdi/Matrix.h"
#include "platform/gdi/ReferenceDevice.h"

Gdiplus::SmoothingMode CZTChart::m_defaultSmoothingMode = Gdiplus::SmoothingModeHighQuality;
Gdiplus::SmoothingMode CZTChart::m_highQualitySmoothingMode = Gdiplus::SmoothingModeHighQuality;

namespace {

constexpr double kPoint = 1.0 / 72;

CDPoint FromPoint(const POINT& p) { return CDPoint(p.x, p.y); }

void AddMargins(CDRect& margins, const CDSize& view, const CDRect& print, double sign) {
  margins.left += sign * (view.cx + print.left);
  margins.right += sign * (view.cx + print.right);
  margins.top += sign * (view.cy + print.top);
  margins.bottom += sign * (view.cy + print.bottom);
}

// Switches an inch graphics to another unit of `factor` x and y units per inch; the translation
// is kept in whole units when asked.
void SwitchFromInch(Gdiplus::Graphics* g, Gdiplus::Unit unit, double fx, double fy, bool truncate) {
  Gdiplus::Matrix m;
  g->GetTransform(&m);
  Gdiplus::REAL e[6];
  m.GetElements(e);
  double dx = e[4] * fx, dy = e[5] * fy;
  if (truncate) {
    dx = std::trunc(dx);
    dy = std::trunc(dy);
  }
  g->SetPageUnit(unit);
  const Gdiplus::Matrix moved(e[0], e[1], e[2], e[3], dx, dy);
  g->SetTransform(&moved);
}

void ScalePoints(Gdiplus::PointF* p1, Gdiplus::PointF* p2, double* width, double fx, double fy) {
  for (Gdiplus::PointF* p : {p1, p2})
    if (p) {
      p->X = float(p->X * fx);
      p->Y = float(p->Y * fy);
    }
  if (width) *width *= fx;
}

// Whether the publishing job lays the chart out on its pages; one wall chart of a PDF is only
// held to the size a published file can keep.
bool PublishesPages(CZTChart& chart, Gdiplus::Graphics& g) {
  IZTPubAdvancedDataInterface* job = chart.GetZTPubAdvancedDataInterface();
  if (!job) return false;
  const int target = job->GetPublishTargetType();
  if (target == CZTPrintElem::kPublishViewer || target == CZTPrintElem::kPublishHtml) return false;
  if (target == CZTPrintElem::kPublishPdf && job->IsWallPublishMode()) {
    ApplyWallChartLimit(chart, g);
    return false;
  }
  return true;
}

}  // namespace

// --- Factors and conversions ---

CSize CZTChart::GetDCResolution() {
  static const CSize resolution = [] {
    const CDeviceCaps caps = CReferenceDevice::Reference();
    return CSize(LONG(std::lround(caps.dpiX)), LONG(std::lround(caps.dpiY)));
  }();
  return resolution;
}

void CZTChart::SetChartFactors() {
  const CSize dpi = GetDCResolution();
  m_absToLP = CDSize(dpi.cx, dpi.cy);
}

void CZTChart::LPtoABS(CDSize& size) const {
  size.cx /= m_absToLP.cx;
  size.cy /= m_absToLP.cy;
}

void CZTChart::ABStoLP(CDSize& size) const { ABStoLP(size.cx, size.cy); }

void CZTChart::ABStoLP(double& cx, double& cy) const {
  cx *= m_absToLP.cx;
  cy *= m_absToLP.cy;
}

void CZTChart::LPtoABS(CDPoint& point) const {
  point.x = point.x / m_absToLP.cx - m_geometry.pageMargins.left;
  point.y = point.y / m_absToLP.cy - m_geometry.pageMargins.top;
}

void CZTChart::ABStoLP(CDPoint& point) const {
  point.x = (point.x + m_geometry.pageMargins.left) * m_absToLP.cx;
  point.y = (point.y + m_geometry.pageMargins.top) * m_absToLP.cy;
}

void CZTChart::LPtoABS(CDRect& rect) const {
  rect = CDRect(rect.left / m_absToLP.cx, rect.top / m_absToLP.cy, rect.right / m_absToLP.cx, rect.bottom / m_absToLP.cy);
  rect.OffsetRect(-m_geometry.pageMargins.left, -m_geometry.pageMargins.top);
}

void CZTChart::ABStoLP(CDRect& rect) const {
  rect.OffsetRect(m_geometry.pageMargins.left, m_geometry.pageMargins.top);
  rect = CDRect(rect.left * m_absToLP.cx, rect.top * m_absToLP.cy, rect.right * m_absToLP.cx, rect.bottom * m_absToLP.cy);
}

void CZTChart::ABStoDP(CDSize& size, CDC* dc) const {
  ABStoLP(size);
  const CSize viewport = dc->GetViewportExt(), window = dc->GetWindowExt();
  size.cx = size.cx * viewport.cx / window.cx;
  size.cy = size.cy * viewport.cy / window.cy;
}

void CZTChart::DPtoABS(CDSize& size, CDC* dc) const {
  const CSize viewport = dc->GetViewportExt(), window = dc->GetWindowExt();
  size.cx = size.cx * window.cx / viewport.cx;
  size.cy = size.cy * window.cy / viewport.cy;
  LPtoABS(size);
}

void CZTChart::ABStoDP(CDPoint& point, CDC* dc) const {
  ABStoLP(point);
  POINT p = ToCPoint(point);
  dc->LPtoDP(&p);
  point = FromPoint(p);
}

void CZTChart::DPtoABS(CDPoint& point, CDC* dc) const {
  POINT p = ToCPoint(point);
  dc->DPtoLP(&p);
  point = FromPoint(p);
  LPtoABS(point);
}

void CZTChart::ABStoDP(CDRect& rect, CDC* dc) const {
  ABStoLP(rect);
  RECT r = ToCRect(rect);
  dc->LPtoDP(&r);
  rect = CDRect(r.left, r.top, r.right, r.bottom);
}

void CZTChart::DPtoABS(CDRect& rect, CDC* dc) const {
  RECT r = ToCRect(rect);
  dc->DPtoLP(&r);
  rect = CDRect(r.left, r.top, r.right, r.bottom);
  LPtoABS(rect);
}

// --- Margins ---

CDRect CZTChart::printMargins() const {
  return m_pageSettings && IsPrintMarginsIncluded() ? m_pageSettings->margins : CDRect();
}

void CZTChart::RemoveViewMargins() {
  m_savedViewMargin = m_geometry.viewMargin;
  m_bViewMarginsRemoved = true;
  AddMargins(m_geometry.pageMargins, m_geometry.viewMargin, CDRect(), -1);
  m_geometry.viewMargin = CDSize();
}

void CZTChart::RestoreViewMargins() {
  if (!m_bViewMarginsRemoved) return;
  m_geometry.viewMargin = m_savedViewMargin;
  m_bViewMarginsRemoved = false;
  AddMargins(m_geometry.pageMargins, m_geometry.viewMargin, CDRect(), 1);
}

void CZTChart::RemoveViewAndPrintMargins() {
  m_savedViewMargin = m_geometry.viewMargin;
  m_bViewMarginsRemoved = true;
  AddMargins(m_geometry.pageMargins, m_geometry.viewMargin, printMargins(), -1);
  m_geometry.viewMargin = CDSize();
}

void CZTChart::RestoreViewAndPrintMargins() {
  if (!m_bViewMarginsRemoved) return;
  m_geometry.viewMargin = m_savedViewMargin;
  m_bViewMarginsRemoved = false;
  AddMargins(m_geometry.pageMargins, m_geometry.viewMargin, printMargins(), 1);
}

CDRect CZTChart::GetPrintArea() {
  const CZTPrintInfo* info = GetZTPrintInfo(false);
  if (!info) return {};
  const CDPoint at(m_geometry.viewMargin.cx + info->margins.left - m_geometry.pageMargins.left,
                   m_geometry.viewMargin.cy + info->margins.top - m_geometry.pageMargins.top);
  return CDRect(at, GetSizeWithoutPrintMargins());
}

// --- Graphics set-up ---

void CZTChart::InitGraphics(Gdiplus::Graphics& g, CDC* dc, CViewInfo* vi) {
  g.SetPageUnit(Gdiplus::UnitInch);
  const Gdiplus::Matrix margins(1, 0, 0, 1, m_geometry.pageMargins.left, m_geometry.pageMargins.top);
  g.SetTransform(&margins);
  g.SetSmoothingMode(m_defaultSmoothingMode);
  // Screen drawing needs nothing more.
  const bool frameworkPrinting = dc && dc->IsPrinting() && vi;
  if (!frameworkPrinting && !PublishesPages(*this, g)) return;
  IElementView* view = vi ? vi->GetView() : nullptr;
  ApplyPrintPage(*this, g, vi, view ? view->GetElementPage() : 0);
}

// --- Unit switching and small statics ---

void CZTChart::InchToPixels(Gdiplus::Graphics* g, Gdiplus::RectF* rect) {
  if (g->GetPageUnit() != Gdiplus::UnitInch) return;
  const double fx = g->GetDpiX(), fy = g->GetDpiY();
  SwitchFromInch(g, Gdiplus::UnitPixel, fx, fy, true);
  if (rect) *rect = Gdiplus::RectF(float(rect->X * fx), float(rect->Y * fy), float(rect->Width * fx), float(rect->Height * fy));
}

void CZTChart::InchToPixels(Gdiplus::Graphics* g, Gdiplus::PointF* p1, Gdiplus::PointF* p2, double* width) {
  if (g->GetPageUnit() != Gdiplus::UnitInch) return;
  const double fx = g->GetDpiX(), fy = g->GetDpiY();
  SwitchFromInch(g, Gdiplus::UnitPixel, fx, fy, true);
  ScalePoints(p1, p2, width, fx, fy);
}

void CZTChart::InchToPoints(Gdiplus::Graphics* g, Gdiplus::RectF* rect) {
  if (g->GetPageUnit() != Gdiplus::UnitInch) return;
  SwitchFromInch(g, Gdiplus::UnitPoint, 72, 72, false);
  if (rect) *rect = Gdiplus::RectF(rect->X * 72, rect->Y * 72, rect->Width * 72, rect->Height * 72);
}

void CZTChart::InchToPoints(Gdiplus::Graphics* g, Gdiplus::PointF* p1, Gdiplus::PointF* p2, double* width) {
  if (g->GetPageUnit() != Gdiplus::UnitInch) return;
  SwitchFromInch(g, Gdiplus::UnitPoint, 72, 72, false);
  ScalePoints(p1, p2, width, 72, 72);
}

CDSize CZTChart::GetShadowOffset(const CShadowStyle& shadow) {
  const auto atLeastAPoint = [](double v) {
    v = std::abs(v);
    return v > 1e-6 && v < kPoint ? kPoint : v;
  };
  const double cx = atLeastAPoint(shadow.offsetHorizontal), cy = atLeastAPoint(shadow.offsetVertical);
  switch (shadow.direction) {
    case SHADOW_LEFT_DOWN: return {-cx, cy};
    case SHADOW_LEFT_UP: return {-cx, -cy};
    case SHADOW_RIGHT_UP: return {cx, -cy};
    default: return {cx, cy};
  }
}

bool CZTChart::IsBrightColor(COLORREF color) {
  return GetRValue(color) + GetGValue(color) + GetBValue(color) > 600;
}
