#include "ZTChart/view/CZTView.h"

#include <cmath>

#include "ZTChart/elements/chart/CZTChart.h"

CZTElement* CZTView::GetRenderElement(int index) const {
  const int at = index < 0 ? m_iPageNumber : index;
  if (at < 0 || at >= GetRenderObjects()) return nullptr;
  return m_renderObjects[at];
}

CZTChart* CZTView::GetZTChart() const { return dynamic_cast<CZTChart*>(GetRenderElement(-1)); }

XChart* CZTView::GetXChart() const {
  CZTChart* chart = GetZTChart();
  return chart ? chart->GetXChart().get() : nullptr;
}

void CZTView::ABStoDP(CDSize& size) const {
  if (CZTChart* chart = GetZTChart()) chart->ABStoLP(size);
  const double zoom = GetPanViewZoom();
  size = CDSize(std::lround(size.cx) * zoom, std::lround(size.cy) * zoom);
}

void CZTView::ABStoDP(CDRect& rect) const {
  if (CZTChart* chart = GetZTChart()) chart->ABStoLP(rect);
  const double zoom = GetPanViewZoom();
  rect = CDRect(std::lround(rect.left) * zoom, std::lround(rect.top) * zoom, std::lround(rect.right) * zoom,
                std::lround(rect.bottom) * zoom);
}

CDSize CZTView::DPtoABS(int cx, int cy) const {
  const double zoom = GetPanViewZoom();
  CDSize size(cx / zoom, cy / zoom);
  if (CZTChart* chart = GetZTChart()) {
    chart->LPtoABS(size);
  } else {
    const CSize dpi = CZTChart::GetDCResolution();
    size = CDSize(size.cx / dpi.cx, size.cy / dpi.cy);
  }
  return size;
}
