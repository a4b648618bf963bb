// Chart coordinates against logical units and device pixels, the page margins that enter them,
// and the set-up of a graphics that draws in chart inches.
#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "elements/chart/DeviceGeometry.h"
#include "elements/page/PrintPageTransform.h"
#include "ZTChart/elements/chart/IElementView.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/Graphics.h"
#include "platform/gdi/Matrix.h"

namespace {

CDPoint FromPoint(const POINT& p) { return CDPoint(p.x, p.y); }

void AddMargins(CDRect& margins, const CDSize& view, const CDRect& print, double sign) {
  margins.left += sign * (view.cx + print.left);
  margins.right += sign * (view.cx + print.right);
  margins.top += sign * (view.cy + print.top);
  margins.bottom += sign * (view.cy + print.bottom);
}

// Whether the publishing job lays the chart out on its pages; one wall chart of a PDF is only
// held to the size a published file can keep.
bool PublishesPages(const CZTChart& chart, Gdiplus::Graphics& g, const CViewInfo* vi) {
  IZTPubAdvancedDataInterface* job = chart.GetZTPubAdvancedDataInterface();
  if (!job) return false;
  const int target = job->GetPublishTargetType();
  if (target == CZTPrintElem::kPublishViewer || target == CZTPrintElem::kPublishHtml) return false;
  if (target == CZTPrintElem::kPublishPdf && job->IsWallPublishMode()) {
    ApplyWallChartLimit(chart.GetDrawnGeometry(vi), g);
    return false;
  }
  return true;
}

}  // namespace

// --- Factors and conversions ---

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

CChartGeometry CZTChart::GetDrawnGeometry(const CViewInfo* vi) const {
  CChartGeometry drawn = m_geometry;
  if (vi && vi->IsWithoutViewMargins()) {
    AddMargins(drawn.pageMargins, drawn.viewMargin, CDRect(), -1);
    drawn.viewMargin = CDSize();
  }
  return drawn;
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

CDRect CZTChart::GetPrintArea() const {
  const CZTPrintInfo* info = GetZTPrintInfo();
  if (!info) return {};
  const CDPoint at(m_geometry.viewMargin.cx + info->margins.left - m_geometry.pageMargins.left,
                   m_geometry.viewMargin.cy + info->margins.top - m_geometry.pageMargins.top);
  return CDRect(at, GetSizeWithoutPrintMargins());
}

// --- Graphics set-up ---

void CZTChart::InitGraphics(Gdiplus::Graphics& g, CDC* dc, CViewInfo* vi) const {
  g.SetPageUnit(Gdiplus::UnitInch);
  const CDRect drawn = GetDrawnGeometry(vi).pageMargins;
  const Gdiplus::Matrix margins(1, 0, 0, 1, drawn.left, drawn.top);
  g.SetTransform(&margins);
  g.SetSmoothingMode(m_defaultSmoothingMode);
  // Screen drawing needs nothing more.
  const bool frameworkPrinting = dc && dc->IsPrinting() && vi;
  if (!frameworkPrinting && !PublishesPages(*this, g, vi)) return;
  IElementView* view = vi ? vi->GetView() : nullptr;
  ApplyPrintPage(*this, g, vi, view ? view->GetElementPage() : 0);
}

