// The chart page drawn in fixed passes: background and frame, titles, every box shadow, then
// connectors and boxes, then the highlight, and on screen the page lines. Free objects, comments,
// legends and auxiliary lines are not drawn yet.
#include <algorithm>
#include <cmath>

#include "VLZtxx/records/CBoxStyle.h"
#include "ZTChart/elements/boxes/CZTGroupBox.h"
#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/styles/CZTBoxStyle.h"
#include "platform/gdi/Graphics.h"
#include "platform/gdi/SolidBrush.h"

namespace {

Gdiplus::RectF ToRectF(const CDRect& r) {
  return Gdiplus::RectF(Gdiplus::REAL(r.left), Gdiplus::REAL(r.top), Gdiplus::REAL(r.right - r.left),
                        Gdiplus::REAL(r.bottom - r.top));
}

// Puts the drawing context's render layer back however the pass ends.
class CRenderLayerScope {
public:
  explicit CRenderLayerScope(CViewInfo& vi) : m_vi(vi), m_layer(vi.GetRenderLayer()) {}
  ~CRenderLayerScope() { m_vi.SetRenderLayer(m_layer); }
  CRenderLayerScope(const CRenderLayerScope&) = delete;
  CRenderLayerScope& operator=(const CRenderLayerScope&) = delete;

private:
  CViewInfo& m_vi;
  int m_layer;
};

class CChartBackgroundScope {
public:
  explicit CChartBackgroundScope(CViewInfo* vi) : m_vi(vi) {
    if (m_vi) m_vi->SetChartBackground(true);
  }
  ~CChartBackgroundScope() {
    if (m_vi) m_vi->SetChartBackground(false);
  }
  CChartBackgroundScope(const CChartBackgroundScope&) = delete;
  CChartBackgroundScope& operator=(const CChartBackgroundScope&) = delete;

private:
  CViewInfo* m_vi;
};

void MarkFailed(CViewInfo* vi, bool ok) {
  if (!ok && vi) vi->SetDrawFailed();
}

}  // namespace

void CZTChart::Render(Gdiplus::Graphics* g, CViewInfo* vi) {
  if (!g || !IsValid()) return;
  const Gdiplus::GraphicsState state = g->Save();
  // A pass that throws ends the drawing; the caller learns it from the drawing context.
  try {
    renderPasses(*g, vi);
  } catch (...) {
    MarkFailed(vi, false);
  }
  g->Restore(state);
}

void CZTChart::renderPasses(Gdiplus::Graphics& g, CViewInfo* vi) {
  if (vi) {
    if (vi->GetClipRect() && !vi->IsPanMode()) g.SetClip(ToRectF(*vi->GetClipRect()), Gdiplus::CombineModeReplace);
    if (vi->IsEnableBkGrd()) DrawBackground(&g, vi);
  }
  DrawHeadersFooters(&g, vi, false);
  if (vi && m_pRootGroupBox && !vi->IsMasterPageOnly()) renderBoxTree(g, *vi);
  if (vi && !vi->IsPreviewMode() && !vi->IsPanMode()) DrawPageLines(&g, vi);
}

void CZTChart::renderBoxTree(Gdiplus::Graphics& g, CViewInfo& vi) {
  CRenderLayerScope layer(vi);
  vi.SetRenderLayer(ezrlShadows);
  m_pRootGroupBox->Render(&g, &vi);
  // Free-form boxes may lie over any connector, so every connector goes first.
  const int layers[] = {ezrlConnectors, ezrlFreeFormBoxes, ezrlBoxes};
  if (HasFreeFormBoxes()) {
    for (int each : layers) {
      vi.SetRenderLayer(each);
      m_pRootGroupBox->Render(&g, &vi);
    }
  } else {
    vi.SetRenderLayer(ezrlConnectorsAndBoxes);
    m_pRootGroupBox->Render(&g, &vi);
  }
  const CDRect& h = m_highlightRect;
  if (std::abs(h.left) + std::abs(h.top) + std::abs(h.right) + std::abs(h.bottom) >= 1e-6) {
    Gdiplus::SolidBrush green(Gdiplus::Color(0x50, 0x00, 0xFF, 0x00));
    MarkFailed(&vi, g.FillRectangle(&green, ToRectF(h)) == Gdiplus::Ok);
  }
}

void CZTChart::DrawBackground(Gdiplus::Graphics* g, CViewInfo* vi) {
  if (!m_pSubChart || !g) return;
  CChartBackgroundScope pass(vi);
  const CDRect r = GetBackgroundRect();
  CZTBoxStyle style(this);
  if (!(vi && vi->IsMasterPageOnly()) && style.BoxStyle().members == 0) {
    // A chart without a style of its own takes the one the project would give it.
    if (XProject* project = GetXProject()) {
      const LONG previous = project->SetMode(2);
      style.BoxStyle() = CZTBoxStyle(this).BoxStyle();
      project->SetMode(previous);
    }
  }
  const Gdiplus::GraphicsState state = g->Save();
  if (vi && vi->GetExcludeRect()) g->ExcludeClip(ToRectF(*vi->GetExcludeRect()));
  bool ok = true;
  if (vi && IsNeedShadow() && !vi->IsPrinting() && !vi->IsPanMode() && !vi->IsDCMetafile()) {
    const double d = std::min(r.right - r.left, r.bottom - r.top) / 100;
    const Gdiplus::GraphicsState shadowState = g->Save();
    g->ExcludeClip(ToRectF(r));
    Gdiplus::SolidBrush black(Gdiplus::Color(0xFF, 0, 0, 0));
    ok = g->FillRectangle(&black, ToRectF(CDRect(r.left + d, r.top + d, r.right + d, r.bottom + d))) == Gdiplus::Ok;
    g->Restore(shadowState);
  }
  const EShadowStyle shadow = style.CShadowStyle::style;
  style.CShadowStyle::style = SHADOW_NONE;
  style.SetDrawMode(ezbdmNoBorder);
  ok = style.Draw(g, vi, r, false) && ok;
  style.CShadowStyle::style = shadow;
  const double b = m_dBorderWidth;
  const CDRect frame(-b, -b, m_size.cx + b, m_size.cy + b);
  if (style.GetBorderStyle() != BORDER_NONE) {
    if (vi) {
      CRenderLayerScope layer(*vi);
      vi->SetRenderLayer(ezrlShadows);
      ok = style.Draw(g, vi, frame, true) && ok;
    }
    style.SetDrawMode(ezbdmNoBackground);
    ok = style.Draw(g, vi, frame, true) && ok;
  }
  g->Restore(state);
  MarkFailed(vi, ok);
}

void CZTChart::DrawHeadersFooters(Gdiplus::Graphics* g, CViewInfo* vi, bool titleOnly) {
  if (!m_pSubChart || !g) return;
  m_title.Render(g, vi);
  if (titleOnly) return;
  for (CZTHeader& header : m_headers) header.Render(g, vi);
}

bool CZTChart::IsChartBkgr() { return CZTBoxStyle(this).BoxStyle().members != 0; }
