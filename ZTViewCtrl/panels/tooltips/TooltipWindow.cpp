#include "panels/tooltips/TooltipWindow.h"

#include "panels/tooltips/IXToolTipRender.h"

namespace {

IXToolTipRender* RendererOf(void* userData) { return static_cast<IXToolTipRender*>(userData); }

}  // namespace

bool CTooltipWindow::CanShow(void* userData) { return userData && RendererOf(userData)->canDisplayToolTip(); }

CSize CTooltipWindow::MeasureTip(void* userData) {
  CSize size(0, 0);
  if (userData) RendererOf(userData)->getSizeForRendering(size);
  return size;
}

void CTooltipWindow::PaintTip(void* userData, CDC* dc, const CRect& rect) {
  if (userData) RendererOf(userData)->renderToolTip(dc, rect);
}

bool CTooltipWindow::DisplayPoint(void* userData, CPoint& point) {
  if (!userData || !RendererOf(userData)->HasTopLeftPoint()) return false;
  point = RendererOf(userData)->GetTopLeftPoint();
  return true;
}

CSize CTooltipWindow::TipOffset(void* userData) {
  return userData ? RendererOf(userData)->GetTooltipOffset() : CSize(0, 0);
}

void CTooltipWindow::OnPopped(void* userData) {
  if (userData) RendererOf(userData)->OnHideTooltip();
}
