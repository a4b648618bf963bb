// The graphics set-up of one printed or published page of the chart.
#include "elements/page/PrintPageTransform.h"

#include <algorithm>
#include <cmath>

#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "platform/gdi/Graphics.h"

void ApplyPrintPage(const CZTChart& chart, Gdiplus::Graphics& g, CViewInfo* vi, int page) {
  const CZTPrintInfo* info = chart.GetZTPrintInfo();
  if (!info) return;
  const CChartGeometry drawn = chart.GetDrawnGeometry(vi);
  const CDSize size = drawn.SizeWithoutViewMargins();
  const double W = size.cx, H = size.cy;
  const double PW = info->paperWidth - info->margins.left - info->margins.right;
  const double PH = info->paperHeight - info->margins.top - info->margins.bottom;
  // Page counts come from stored settings; a damaged one must not divide by zero.
  const int across = std::max(1, info->pagesAcross), down = std::max(1, info->pagesDown);
  const int row = info->acrossFirst ? page / across : page % down;
  const int column = info->acrossFirst ? page % across : page / down;
  double ox = std::max(0.0, info->margins.left - info->printerMargins.left);
  double oy = std::max(0.0, info->margins.top - info->printerMargins.top);

  if (info->printMode == CZTPrintInfo::kPublishedPage) {
    const double bandAbove =
        chart.GetPbTitleHeight() + chart.GetTitleGap() + chart.GetPbHeaderHeight() + chart.GetHeaderHeightAbove();
    const double AH = PH - bandAbove - chart.GetPbFooterHeight() - chart.GetFooterHeightBelow();
    double s = 1.0;
    if (IZTPubAdvancedDataInterface* job = chart.GetZTPubAdvancedDataInterface()) {
      LONGLONG id = 0;
      chart.GetSubchartId(&id);
      const double available[2] = {PW, AH};
      s = job->GetSubchartScale(id, available);
      // A damaged size record must not collapse or mirror the page.
      if (!(s > 1e-6) || !std::isfinite(s)) s = 1.0;
    }
    ox += (PW - W * s) / 2;
    oy += (AH - H * s) / 2;
    g.TranslateTransform(float(ox / s), float((oy + bandAbove) / s));
    g.SetPageScale(float(g.GetPageScale() * s));
    return;
  }

  const double gap = info->pageGap;
  double s = info->scale;
  bool centreH = info->centerHorizontally, centreV = info->centerVertically;
  if (info->printMode == CZTPrintInfo::kFitToPages) {
    const double sx = (across * PW - (across - 1) * gap) / W, sy = (down * PH - (down - 1) * gap) / H;
    s = std::min(sx, sy);
    if (sy <= sx) centreV = false;
    else centreH = false;
  }
  double cx = centreH ? std::max(0.0, (across * PW - s * W - (across - 1) * gap) / 2) : 0.0;
  double cy = centreV ? std::max(0.0, (down * PH - s * H - (down - 1) * gap) / 2) : 0.0;
  cx += ox;
  cy += oy;
  const double k = vi && vi->IsPreviewMode()
                       ? std::min(info->resolutionX / g.GetDpiX(), info->resolutionY / g.GetDpiY())
                       : 1.0;
  g.IntersectClip(Gdiplus::RectF(float(drawn.Origin().x + ox * k), float(drawn.Origin().y + oy * k),
                                 float(PW * k), float(PH * k)));
  g.TranslateTransform(float(cx / s - column * (PW - gap) / s), float(cy / s - row * (PH - gap) / s));
  g.SetPageScale(float(s * k));
}

void ApplyWallChartLimit(const CChartGeometry& drawn, Gdiplus::Graphics& g) {
  // Published files keep coordinates within what a 16-bit device space holds.
  const double limit = 32000 / std::max(g.GetDpiX(), g.GetDpiY());
  const CDSize size = drawn.SizeWithoutViewMargins();
  if (size.cx > limit || size.cy > limit) g.SetPageScale(float(std::min(limit / size.cx, limit / size.cy)));
}
