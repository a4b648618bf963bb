// Drawing the box tree: for each render layer, what each node draws and in which order, and the
// marks drawn over a box.
#include <optional>
#include <vector>

#include "ZTChart/elements/boxes/CZTBox.h"
#include "elements/boxes/BoxMarks.h"
#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/elements/chart/IElementChart.h"
#include "ZTChart/elements/boxes/ZTElementLists.h"
#include "ZTChart/elements/content/CZTBoxLayoutInfo.h"
#include "ZTChart/elements/styles/CZTBoxStyle.h"
#include "ZTChart/elements/lines/LineRendering.h"
#include "elements/styles/FrameDrawing.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/SolidBrush.h"

using namespace boxmarks;
using namespace framedrawing;

namespace {

// A position whose box shows its frame and marks but none of its content.
constexpr DWORD kNoContent = 0x40;
constexpr Gdiplus::ARGB kEdgeMarkColour = 0xFFFF0000;
constexpr Gdiplus::ARGB kCommentColour = 0xFFFF0000;
// The drop-target marks' radius in device pixels, whatever the zoom.
constexpr double kEdgeMarkPixels = 1.7;

void reportFailure(CViewInfo* vi, bool ok) {
  if (!ok && vi) vi->SetDrawFailed();
}

}  // namespace

void CZTGroupBox::Render(Gdiplus::Graphics* g, CViewInfo* vi) const {
  if (!g) return;
  struct Step {
    const CZTGroupBox* node;
    bool leaving;
  };
  std::vector<Step> steps{{this, false}};
  while (!steps.empty()) {
    const Step step = steps.back();
    steps.pop_back();
    if (step.leaving) {
      step.node->RenderGroupFrame(g, vi);
      continue;
    }
    step.node->RenderOwn(g, vi);
    steps.push_back({step.node, true});
    if (!step.node->IsRenderChildren(vi)) continue;
    const CZTGroupBoxList& children = step.node->GetChildList();
    for (auto child = children.rbegin(); child != children.rend(); ++child)
      if (*child) steps.push_back({*child, false});
  }
}

void CZTGroupBox::RenderOwn(Gdiplus::Graphics* g, CViewInfo* vi) const {
  if (vi && vi->IsConnectorRender() && m_connector.SegmentCount() > 0) m_connector.Render(g, vi);
}

// The group frame is a border without background, drawn once, in the layer that draws boxes.
void CZTGroupBox::RenderGroupFrame(Gdiplus::Graphics* g, CViewInfo* vi) const {
  if (!vi || !vi->IsBoxRender() || m_groupBorder == 0) return;
  const CDRect rect = GetGroupRect();
  if (!g->IsVisible(ToRectF(rect))) return;
  CZTBoxStyle frame(this, true);
  frame.SetDecorated(true);
  frame.SetOutlineOnly(true);
  reportFailure(vi, frame.Draw(g, vi, rect, true));
}

bool CZTBox::IsRenderChildren(const CViewInfo* vi) const { return vi && vi->IsRenderChildren() && !IsCollapsed(); }

void CZTBox::RenderOwn(Gdiplus::Graphics* g, CViewInfo* vi) const {
  CZTGroupBox::RenderOwn(g, vi);
  bool drawn = true;
  if (vi && vi->GetRenderLayer() == ezrlConnectors) drawn = false;
  if (vi && vi->GetRenderLayer() == ezrlFreeFormBoxes) drawn = IsFreeFormOrChild();
  if (vi && vi->GetRenderLayer() == ezrlBoxes) drawn = !IsFreeFormOrChild();
  if (!GetXPosition() || !drawn || IsHiddenBox()) return;
  if (g->IsVisible(ToRectF(GetDrawRect()))) {
    if (vi) vi->SetFadedDrawing(IsIntermediate());
    bool ok = DrawBox(g, vi);
    if (vi && !vi->IsShadowOnly()) ok = DrawDetails(g, vi) && ok;
    if (vi) vi->SetFadedDrawing(false);
    reportFailure(vi, ok);
  }
  if (m_bHighlightEdge) reportFailure(vi, DrawEdgeRect(g, vi));
}

bool CZTBox::DrawBox(Gdiplus::Graphics* g, CViewInfo* vi) const {
  const CDRect border = GetBorderRect(false);
  CZTBoxStyle style(this, false);
  if (vi && vi->IsShadowOnly() && style.GetShadowKind() == 0) return true;
  style.SetDecorated(GetBoxBorder() == 1);
  style.EnableBackground(BoxIsFilled());
  return style.Draw(g, vi, border, true);
}

// Content and marks.
bool CZTBox::DrawDetails(Gdiplus::Graphics* g, CViewInfo* vi) const {
  const CDRect rect = GetRect(false);
  if (vi->IsSmallBox(rect) || CZTBoxStyle::IsBelowPixel(*g, rect)) return true;
  bool ok = true;
  if (!HasPositionFlag(kNoContent) && GetBoxLayoutInfo()) {
    std::optional<CStateScope> clipped;
    if (IsFixedSize()) {
      clipped.emplace(g);
      ok = Ok(g->IntersectClip(ToRectF(rect)));
    }
    if (ok) GetBoxLayoutInfo()->Render(g, vi);
  }
  if (HasChilds() && !GetEditMode()) DrawCollapsedBox(g, vi);
  if (IsDotReport() && !GetEditMode()) ok = DrawDotReportBox(g, vi) && ok;
  if (m_bDownDrill || m_bUpDrill) ok = DrawDrillArrow(g, vi) && ok;
  if (XHasKind7Item(GetXPosition()) && GetZTChart() && GetZTChart()->IsShowSymbols()) ok = DrawComment(g, vi) && ok;
  return ok;
}

// On screen only: metafiles and the panning view go without it.
bool CZTBox::DrawComment(Gdiplus::Graphics* g, CViewInfo* vi) const {
  if (!vi->IsDrawComments() || vi->IsDCMetafile() || vi->IsPanMode()) return true;
  const CDRect mark = GetCommentRect(vi);
  const Gdiplus::PointF corner[] = {{Gdiplus::REAL(mark.left), Gdiplus::REAL(mark.top)},
                                    {Gdiplus::REAL(mark.right), Gdiplus::REAL(mark.top)},
                                    {Gdiplus::REAL(mark.right), Gdiplus::REAL(mark.bottom)}};
  const Gdiplus::SolidBrush red{Gdiplus::Color(kCommentColour)};
  return Ok(g->FillPolygon(&red, corner, 3, Gdiplus::FillModeAlternate));
}

void CZTBox::DrawCollapsedBox(Gdiplus::Graphics* g, CViewInfo* vi) const {
  IElementChart* chart = GetZTChart();
  if (!vi || vi->IsPrinting() || vi->IsDCMetafile() || vi->IsPanMode() || !chart || !chart->GetXSubChart() ||
      !SymbolsShown(*chart, vi) || !IsSymbolRectVisible(vi, estExpandCollapse))
    return;
  // A mark that would stick out left of or above the box is left out.
  const CDPoint inches = GetSymbolPoint(false, estExpandCollapse);
  const CDSize side = GetSymbolRectSize(estExpandCollapse);
  if (inches.x - side.cx < GetPosition().x || inches.y - side.cy < GetPosition().y) return;
  DrawOnDeviceContext(g, inches, [&](CDC* dc, const CDPoint& corner) { DrawCollapsedBox(dc, vi, corner); });
}

void CZTBox::DrawCollapsedBox(CDC* dc, CViewInfo* vi, const CDPoint& corner) const {
  const CSize size = GetSymbolSize(vi, estExpandCollapse);
  const bool collapsed = IsCollapsed();
  DrawMarkSquare(dc, corner, size, MarkColoursOf(*this), [&](CDC* on, const CRect& mark) {
    const int w2 = size.cx / 2, h2 = size.cy / 2, w4 = w2 / 2, h4 = h2 / 2;
    on->MoveTo(mark.left + w4, mark.top + h2);
    on->LineTo(mark.right - w4, mark.top + h2);
    if (collapsed) {
      on->MoveTo(mark.left + w2, mark.top + h4);
      on->LineTo(mark.left + w2, mark.bottom - h4);
    }
  });
}

bool CZTBox::DrawEdgeRect(Gdiplus::Graphics* g, CViewInfo* vi) const {
  const double zoom = vi ? vi->GetViewZoom() : 1.0;
  const double dx = kEdgeMarkPixels / (g->GetDpiX() * zoom), dy = kEdgeMarkPixels / (g->GetDpiY() * zoom);
  const Gdiplus::Pen pen{Gdiplus::Color(kEdgeMarkColour), Gdiplus::REAL(dx)};
  CSmoothingModeGuard smoothing(g, Gdiplus::SmoothingModeHighQuality);
  bool ok = true;
  for (EBoxEdge edge : {ebeLeft, ebeTop, ebeRight, ebeBottom, ebeCentre}) {
    CDPoint point;
    GetAuxLinePoint(edge, point);
    ok = Ok(g->DrawEllipse(&pen, ToRectF(CDRect(point.x - dx, point.y - dy, point.x + dx, point.y + dy)))) && ok;
  }
  return ok;
}
