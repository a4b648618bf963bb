#include "ZTChart/elements/chart/CViewInfo.h"

#include <cmath>

#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/IElementView.h"
#include "platform/gdi/Graphics.h"

CViewInfo::CViewInfo(IElementView* view) : CViewInfo(1.0, nullptr) {
  if (!view) return;
  m_bPanMode = view->IsPanMode();
  m_dZoom = view->GetPanViewZoom();
  m_pSelection = view->GetSelection();
  m_pView = view;
  m_bMasterPageOnly = view->IsMasterPageOnly();
}

CDSize CViewInfo::GetABSSize(int width, int height) {
  if (width == m_cachedDevice[0] && height == m_cachedDevice[1]) return m_cachedSize;
  m_cachedDevice[0] = width;
  m_cachedDevice[1] = height;
  if (m_pView) {
    m_cachedSize = m_pView->DPtoABS(width, height);
  } else {
    // Without a view the pixels are the screen's at the drawing scale.
    const CSize dpi = CZTChart::GetDCResolution();
    m_cachedSize = CDSize(width / (dpi.cx * m_dZoom), height / (dpi.cy * m_dZoom));
  }
  return m_cachedSize;
}

bool CViewInfo::IsSmallFont(int height) const { return std::abs(height) * m_dZoom < 5.0; }

bool CViewInfo::IsSmallLine(const CDPoint& from, const CDPoint& to) const {
  return std::abs(to.x - from.x) * m_dZoom < 0.01 && std::abs(to.y - from.y) * m_dZoom < 0.01;
}

bool CViewInfo::IsSmallBox(const CDRect& rect) const {
  return rect.Width() * m_dZoom < 0.1 && rect.Height() * m_dZoom < 0.1;
}

bool CViewInfo::IsSmallTextSize(const CDSize& size, double a, double b) const {
  return a * m_dZoom < 0.05 && b * m_dZoom < 0.05 && (size.cx * m_dZoom < 0.05 || size.cy * m_dZoom < 0.05);
}

bool IsScreenDrawing(Gdiplus::Graphics& g, const CViewInfo* vi) {
  if (vi && vi->IsMetafileOrPrinting()) return false;
  // Whatever the drawing context says, the device may be a metafile or a printed page.
  const CDeviceCaps caps = g.Device() ? g.Device()->Caps() : CDeviceCaps();
  return !caps.metafile && !caps.printer;
}
