// The chart page drawn in fixed passes: background and frame, the editing grid, the master-page
// and free objects, titles, every box shadow, the auxiliary lines, then connectors and boxes, then
// the highlight, the comments, and on screen the marks of the view's selection and the page
// lines. Also the book page's background and the master-page objects fitted into a printed page.
#include <algorithm>
#include <cmath>
#include <optional>

#include "VLZtxx/records/CBoxStyle.h"
#include "ZTChart/elements/boxes/CZTGroupBox.h"
#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "ZTChart/elements/lines/CZTAuxLine.h"
#include "elements/chart/ChartSettings.h"
#include "ZTChart/elements/styles/CZTBoxStyle.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/chart/IElementView.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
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

// A chart without a background style of its own takes the one the project would give it.
void TakeProjectBackground(const CZTChart& chart, CZTBoxStyle& style, const CViewInfo* vi) {
  if ((vi && vi->IsMasterPageOnly()) || style.BoxStyle().members != 0) return;
  XProject* project = chart.GetXProject();
  if (!project) return;
  const LONG previous = project->SetMode(2);
  style.BoxStyle() = CZTBoxStyle(&chart).BoxStyle();
  project->SetMode(previous);
}

// The editing grid: the step between its lines in inches and how often a major line falls.
struct CGridSpacing {
  double step;
  int period;
};

CGridSpacing GridSpacing(bool inchUnits, double zoom) {
  // Five millimetres as the single-precision value the metric grid has always used.
  constexpr double kMetricStep = 0.19685038924217224;
  CGridSpacing grid = inchUnits ? CGridSpacing{0.125, 8} : CGridSpacing{kMetricStep, 2};
  if (zoom >= 4) grid.step /= 4, grid.period *= 4;
  else if (zoom >= 2) grid.step /= 2, grid.period *= 2;
  else if (zoom <= 0.5) grid.step *= 2, grid.period /= 2;
  return grid;
}

// How a master-page object is bound along one side of a page: to its start (with room kept
// before it for the title and header band), its centre or its end.
struct CAxisBinding {
  enum EAnchor { kNone, kStart, kCentre, kEnd } anchor;
  double before = 0.0;
};

CAxisBinding HorizontalBinding(int binding) {
  switch (binding) {
    case BIND_LEFT: return {CAxisBinding::kStart};
    case BIND_CENTER: return {CAxisBinding::kCentre};
    case BIND_RIGHT: return {CAxisBinding::kEnd};
    default: return {CAxisBinding::kNone};
  }
}

CAxisBinding VerticalBinding(int binding, double band) {
  switch (binding) {
    case BIND_TOP: return {CAxisBinding::kStart};
    case BIND_TOP2: return {CAxisBinding::kStart, band};
    case BIND_MIDDLE: return {CAxisBinding::kCentre};
    case BIND_BOTTOM: return {CAxisBinding::kEnd};
    default: return {CAxisBinding::kNone};
  }
}

constexpr double kTolerance = 1e-6;

// The scale s, lowered so that the object's extent [low, high] around its binding point fits
// a page side of the given length.
double FitScale(const CAxisBinding& axis, double low, double high, double length, double s) {
  switch (axis.anchor) {
    case CAxisBinding::kStart:
      if (high > kTolerance && length - axis.before > 0) s = std::min(s, (length - axis.before) / high);
      break;
    case CAxisBinding::kCentre:
      if (low < -kTolerance) s = std::min(s, -(length / 2) / low);
      if (high > kTolerance) s = std::min(s, (length / 2) / high);
      break;
    case CAxisBinding::kEnd:
      if (low < -kTolerance) s = std::min(s, -length / low);
      break;
    case CAxisBinding::kNone: break;
  }
  return s;
}

// Where on a page side of the given length the object's binding point lies.
double BindingPoint(const CAxisBinding& axis, double low, double high, double length) {
  switch (axis.anchor) {
    case CAxisBinding::kStart: return std::max(axis.before, low < -kTolerance ? -low : 0.0);
    case CAxisBinding::kCentre: return length / 2;
    case CAxisBinding::kEnd: return length - (high > kTolerance ? high : 0.0);
    case CAxisBinding::kNone: return 0.0;
  }
  return 0.0;
}

// A master-page object's rectangle around its binding point, and how it is bound.
struct CBoundDrawing {
  CDRect rect;
  CAxisBinding horizontal, vertical;
};

std::optional<CBoundDrawing> BoundDrawing(const CZTFreeObj& object, double band) {
  XChDrawing* drawing = object.GetXDrawing();
  CDrawingStyle style(CDrawingStyle::M_HOR_BINDING | CDrawingStyle::M_VERT_BINDING | CDrawingStyle::M_TOP |
                      CDrawingStyle::M_LEFT | CDrawingStyle::M_RIGHT | CDrawingStyle::M_BOTTOM);
  if (!drawing || !drawing->GetDrawingStyle(style)) return std::nullopt;
  const CDoubleRect& r = style.rect;
  return CBoundDrawing{CDRect(r.left, r.top, r.right, r.bottom), HorizontalBinding(style.horBinding),
                       VerticalBinding(style.vertBinding, band)};
}

// The boxes with their connectors and the auxiliary lines, in layers, and the highlight over them.
void RenderBoxTree(const CZTChart& chart, Gdiplus::Graphics& g, CViewInfo& vi) {
  CZTGroupBox* root = chart.GetRootGroupBox();
  CRenderLayerScope layer(vi);
  vi.SetRenderLayer(ezrlShadows);
  root->Render(&g, &vi);
  chart.DrawAuxLines(&g, &vi);
  // Free-form boxes may lie over any connector, so every connector goes first.
  const int layers[] = {ezrlConnectors, ezrlFreeFormBoxes, ezrlBoxes};
  if (chart.HasFreeFormBoxes()) {
    for (int each : layers) {
      vi.SetRenderLayer(each);
      root->Render(&g, &vi);
    }
  } else {
    vi.SetRenderLayer(ezrlConnectorsAndBoxes);
    root->Render(&g, &vi);
  }
  const CDRect h = chart.GetHighlightRect();
  if (std::abs(h.left) + std::abs(h.top) + std::abs(h.right) + std::abs(h.bottom) >= 1e-6) {
    Gdiplus::SolidBrush green(Gdiplus::Color(0x50, 0x00, 0xFF, 0x00));
    MarkFailed(&vi, g.FillRectangle(&green, ToRectF(h)) == Gdiplus::Ok);
  }
}

}  // namespace

void CZTChart::Render(Gdiplus::Graphics* g, CViewInfo* vi) const {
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

void CZTChart::renderPasses(Gdiplus::Graphics& g, CViewInfo* vi) const {
  if (vi) {
    if (vi->GetClipRect() && !vi->IsPanMode()) g.SetClip(ToRectF(*vi->GetClipRect()), Gdiplus::CombineModeReplace);
    if (vi->IsEnableBkGrd()) DrawBackground(&g, vi);
  }
  if (m_attributes.backgroundOnly) return;
  if (IsEnableGrid() && vi && !vi->IsPreviewMode() && !vi->IsPanMode()) DrawGrid(&g, vi);
  DrawFreeObjects(&g, vi);
  DrawHeadersFooters(&g, vi, false);
  if (vi && m_pRootGroupBox && !vi->IsMasterPageOnly()) RenderBoxTree(*this, g, *vi);
  DrawComments(&g, vi);
  if (vi && vi->GetSelection()) vi->GetSelection()->Render(&g, vi, this);
  if (vi && !vi->IsPreviewMode() && !vi->IsPanMode()) DrawPageLines(&g, vi);
}

void CZTChart::DrawBackground(Gdiplus::Graphics* g, CViewInfo* vi) const {
  if (!m_pSubChart || !g) return;
  CChartBackgroundScope pass(vi);
  const CDRect r = GetBackgroundRect();
  CZTBoxStyle style(this);
  TakeProjectBackground(*this, style, vi);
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
  const double b = m_geometry.borderWidth;
  const CDRect frame(-b, -b, m_geometry.size.cx + b, m_geometry.size.cy + b);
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

void CZTChart::DrawAuxLines(Gdiplus::Graphics* g, CViewInfo* vi) const {
  for (CZTAuxLine* line : m_auxLines) line->Render(g, vi);
}

void CZTChart::DrawComments(Gdiplus::Graphics* g, CViewInfo* vi) const {
  if (!g || !vi || vi->IsMasterPageOnly()) return;
  // A comment's drawing leaves the layer at the boxes; the chart's drawing keeps the caller's.
  CRenderLayerScope layer(*vi);
  const auto isComment = [](const CZTFreeObj* object) { return object->GetType() == eztComment; };
  CZTFreeObj* onTop = nullptr;
  for (CZTFreeObj* object : m_freeObjects)
    if (isComment(object) && object->IsSelect()) {
      onTop = object;
      break;
    }
  for (CZTFreeObj* object : m_freeObjects)
    if (isComment(object) && object != onTop) object->Render(g, vi);
  if (onTop) onTop->Render(g, vi);
}

void CZTChart::DrawHeadersFooters(Gdiplus::Graphics* g, CViewInfo* vi, bool titleOnly) const {
  if (!m_pSubChart || !g) return;
  m_title.Render(g, vi);
  if (titleOnly) return;
  for (const CZTHeader& header : m_headers) header.Render(g, vi);
}

bool CZTChart::IsChartBkgr() { return CZTBoxStyle(this).BoxStyle().members != 0; }

void CZTChart::DrawGrid(Gdiplus::Graphics* g, CViewInfo* vi) const {
  if (!g || (vi && vi->IsMetafileOrPrinting()) || !IsShowGrid(*this)) return;
  const IElementView* view = vi ? vi->GetView() : nullptr;
  const double zoom = view ? view->GetZoom() : 1.0;
  const CGridSpacing grid = GridSpacing(!view || view->IsInchUnit(), zoom);
  // The view's window, and with it the visible part of the background, comes with the chart view.
  CDRect area = GetBackgroundRect();
  const CDPoint origin(area.left, area.top);
  area.OffsetRect(-origin.x, -origin.y);
  HDC dc = g->GetHDC();
  if (!dc) return;
  const int saved = dc->SaveDC();
  dc->SetMapMode(MM_TEXT);
  CPen major(PS_SOLID, 1, RGB(96, 96, 96));
  const LOGBRUSH dots{BS_SOLID, RGB(96, 96, 96), 0};
  CPen minor(PS_GEOMETRIC | PS_DOT, 1, &dots);
  CPen* old = dc->SelectObject(&major);
  const auto pixel = [&](CDPoint p) {
    ABStoLP(p);
    return CPoint(int(p.x * zoom + 0.5), int(p.y * zoom + 0.5));
  };
  const auto line = [&](const CDPoint& from, const CDPoint& to, int i) {
    dc->SelectObject(i % grid.period == 0 ? &major : &minor);
    dc->MoveTo(pixel(from));
    dc->LineTo(pixel(to).x, pixel(to).y);
  };
  for (int i = int(area.left / grid.step); i < area.right / grid.step; ++i) {
    const double x = origin.x + i * grid.step;
    line({x, origin.y + area.top}, {x, origin.y + area.bottom}, i);
  }
  for (int i = int(area.top / grid.step); i < area.bottom / grid.step; ++i) {
    const double y = origin.y + i * grid.step;
    line({origin.x + area.left, y}, {origin.x + area.right, y}, i);
  }
  dc->SelectObject(old);
  dc->RestoreDC(saved);
  g->ReleaseHDC(dc);
}

// Without publishing data a book page is its background alone; the publishing job brings the
// shared page design, the master-page objects and the page's header and footer.
void CZTChart::DrawPage(Gdiplus::Graphics* g, CViewInfo* vi) const {
  const CZTPrintInfo* info = GetZTPrintInfo();
  if (!g || !info || !IsBookModeLayout()) return;
  g->SetPageUnit(Gdiplus::UnitInch);
  IZTPubAdvancedDataInterface* job = GetZTPubAdvancedDataInterface();
  if (job && job->GetUseSameBackground()) {
    CZTPrintElem::DrawPage(g, vi);
  } else {
    CZTBoxStyle style(this);
    TakeProjectBackground(*this, style, vi);
    style.CShadowStyle::style = SHADOW_NONE;
    const int target = job ? job->GetPublishTargetType() : kPublishPrint;
    if (target != kPublishPrint) style.SetDrawMode(ezbdmNoBorder);
    const CDRect area = target == kPublishPdf ? CDRect(0, 0, info->paperWidth, info->paperHeight) : GetPublishRect();
    // The fill is laid out on the page, not on the chart's background.
    CViewInfo own;
    CViewInfo& context = vi ? *vi : own;
    const bool relative = context.IsBoxRelativeBackground();
    context.SetBoxRelativeBackground(true);
    MarkFailed(vi, style.Draw(g, &context, area, false));
    context.SetBoxRelativeBackground(relative);
  }
  if (m_pSubChart && job) {
    if (IsRemoveMPO()) DrawMPO(g, vi, GetPublishRect());
    const LONGLONG id = m_pSubChart->GetKey64();
    DrawHeaderFooter(g, vi, GetPublishRect(), &id);
  }
}

void CZTChart::DrawMPO(Gdiplus::Graphics* g, CViewInfo* vi, const CDRect& page) const {
  if (!g || m_mpFreeObjects.IsEmpty()) return;
  // The page less its print margins, from (0, 0).
  const CDRect& m = m_geometry.pageMargins;
  const double width = page.Width() - (m.left - m_geometry.viewMargin.cx) - (m.right - m_geometry.viewMargin.cx);
  const double height = page.Height() - (m.top - m_geometry.viewMargin.cy) - (m.bottom - m_geometry.viewMargin.cy);
  const double band = GetHeaderHeight(true) + GetTitleHeight(true);
  double s = 1.0;
  for (CZTFreeObj* object : m_mpFreeObjects)
    if (const auto bound = BoundDrawing(*object, band)) {
      const CDRect& r = bound->rect;
      s = FitScale(bound->horizontal, r.left, r.right, width, s);
      s = FitScale(bound->vertical, r.top, r.bottom, height, s);
    }
  for (CZTFreeObj* object : m_mpFreeObjects) {
    const auto bound = BoundDrawing(*object, band);
    if (!bound) continue;
    const CDRect& r = bound->rect;
    const double x = BindingPoint(bound->horizontal, r.left, r.right, width) + m.left;
    const double y = BindingPoint(bound->vertical, r.top, r.bottom, height) + m.top;
    const Gdiplus::GraphicsState state = g->Save();
    g->TranslateTransform(Gdiplus::REAL(x / s), Gdiplus::REAL(y / s), Gdiplus::MatrixOrderPrepend);
    g->SetPageScale(Gdiplus::REAL(g->GetPageScale() * s));
    if (vi) vi->SetMPORendering(true);
    object->Render(g, vi);
    if (vi) vi->SetMPORendering(false);
    g->Restore(state);
  }
}

Gdiplus::Graphics* CZTChart::PrepareBufferBitmap(Gdiplus::Graphics& g, CDC* dc, CViewInfo* vi) {
  InitGraphics(g, dc, vi);
  return &g;
}

void CZTChart::DrawRect(CDC* dc, CRect rect, COLORREF colour) {
  if (!dc) return;
  const int saved = dc->SaveDC();
  CPen pen(PS_SOLID, 1, colour);
  dc->SelectObject(&pen);
  dc->SelectStockObject(NULL_BRUSH);
  dc->Rectangle(&rect);
  dc->RestoreDC(saved);
}
