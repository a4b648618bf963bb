// A box laid out again while its text is edited in place, without laying out the chart: the
// content is measured again, the size follows it and the box keeps its place on screen. Also the
// geometry of the inner boxes of a multi-record box and the scaled preview of one box.
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CLayoutInfo.h"
#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/elements/chart/IElementChart.h"
#include "elements/chart/DeviceGeometry.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZTChart/elements/content/CZTBoxLayoutInfo.h"
#include "ZTChart/elements/chart/IElementView.h"
#include "ZTChart/elements/chart/CZTViewUpdator.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/Graphics.h"
#include "platform/gdi/Matrix.h"

namespace {

constexpr double kTiny = 1e-6;
// Room around a changed box for its outline's antialiasing.
constexpr int kInvalidateMargin = 2;

// One box is edited at a time; its first layout for editing leaves these for the later ones.
struct EditState {
  CDSize textSize{-1.0, -1.0};
  CDPoint position;
};
EditState s_edit;

// Both rectangles in inches; each is drawn again with a margin.
void invalidate(IElementView* view, const CDRect& before, const CDRect& after) {
  if (!view) return;
  CZTViewUpdator update(view);
  for (CDRect rect : {after, before}) {
    view->ABStoDP(rect);
    CRect pixels = ToCRect(rect);
    pixels.InflateRect(kInvalidateMargin, kInvalidateMargin);
    view->InvalidateRect(pixels, true);
  }
}

// The extent scaled to fit into the target with its proportions kept, centred in it.
struct CPreviewFit {
  CSize viewport;
  CPoint origin;
};

CPreviewFit fitInto(const CSize& extent, const CRect& target) {
  const float a = float(extent.cx) / float(extent.cy), b = float(target.Width()) / float(target.Height());
  LONG width = target.Width();
  if (a < b) width = LONG(target.Height() * a);
  const float scale = float(width) / float(extent.cx);
  CPreviewFit fit;
  fit.viewport = CSize(LONG(extent.cx * scale), LONG(extent.cy * scale));
  const LONG spareX = target.Width() - fit.viewport.cx, spareY = target.Height() - fit.viewport.cy;
  fit.origin = CPoint(target.left + (spareX > 0 ? spareX / 2 : 0), target.top + (spareY > 0 ? spareY / 2 : 0));
  return fit;
}

}  // namespace

double CZTBox::editLayout(CLayoutInfo& info, bool first, vlxl6::ILSBoxLayout* layout, bool keepFixedWidth) {
  const double width = m_adjustedSize.cx;
  if (first) {
    CDPoint box, text;
    CDSize boxSize;
    GetBoxAndTextPosition(box, boxSize, text, s_edit.textSize);
    s_edit.position = GetPosition();
  }
  CDSize size = s_edit.textSize;
  FieldsLayout(&info, size, layout);
  const double saved = s_edit.textSize.cx;
  if (keepFixedWidth && !first && m_bFixedSize && saved > kTiny && saved + kTiny <= m_innerSize.cx) m_innerSize.cx = saved;
  takeFullSize(GetControlStringSize(false));
  m_adjustedSize = m_fullSize;
  boxesChanged();
  return m_adjustedSize.cx - width;
}

void CZTBox::SetInitialLayout(IElementView* view, bool first, CZTElement** /*unused*/) {
  const CDRect before = GetDrawRect();
  CLayoutInfo info(CLayoutInfo::kEverything);
  info.SetClearBoxElements(false);
  info.SetShowNames(first);
  const CDPoint at = GetPosition();
  const double growth = editLayout(info, first, nullptr, true);
  // The first layout keeps the box centred where it was; the later ones go back to that place.
  SetPosition(first ? CDPoint(at.x - growth * 0.5, at.y) : s_edit.position);
  invalidate(view, before, GetDrawRect());
}

void CZTBox::SetEditLayout(IElementView* view, CZTField* field, CDRect& rect, bool first, vlxl6::ILSBoxLayout* layout) {
  CDRect oldEdit;
  if (field) field->GetEditRect(oldEdit);
  const CDRect before = GetDrawRect();
  CLayoutInfo info(field ? 0 : CLayoutInfo::kEverything);
  info.SetClearBoxElements(false);
  info.SetShowNames(first);
  info.SetEditableField(field);
  info.SetEditableRect(rect);
  const CDPoint at = GetPosition();
  const double growth = editLayout(info, first, layout, false);
  // The box follows its field's editor down or up.
  if (field) SetPosition(at.x - growth * 0.5, at.y + rect.top - oldEdit.top);
  else if (!first) SetPosition(s_edit.position);
  invalidate(view, before, GetDrawRect());
}

CDRect CZTBox::GetMRBChildRect(const CZTMRBInnerBox* inner) const {
  CZTSubBox* subBox = GetBoxLayoutInfo() ? GetBoxLayoutInfo()->GetSubBox() : nullptr;
  if (!inner || !subBox) return {};
  const CDPoint area = subBox->GetOwnerRect().TopLeft();
  const CDPoint offset = inner->CZTGroupBox::GetPosition();
  return {CDPoint(area.x + offset.x, area.y + offset.y), inner->GetInnerSize()};
}

void CZTBox::ReleaseBoxLayoutInfo() {
  for (CZTBoxLayoutInfo* cached : {m_pFirstLayoutInfo.get(), m_pSecondLayoutInfo.get()})
    if (cached) cached->ReleaseLSBoxLayout();
}

void CZTBox::DrawPreview(CDC* dc, CRect& rect) {
  const int saved = dc->SaveDC();
  const CDRect draw = GetDrawRect();
  const int dpiX = dc->GetDeviceCaps(LOGPIXELSX), dpiY = dc->GetDeviceCaps(LOGPIXELSY);
  const CSize extent(LONG(draw.Width() * dpiX), LONG(draw.Height() * dpiY));
  if (extent.cx <= 0 || extent.cy <= 0 || rect.Width() <= 0 || rect.Height() <= 0) {
    dc->RestoreDC(saved);
    return;
  }
  // Shadows and drill marks that reach left of or above the origin come into the picture.
  CDPoint at = GetPosition();
  if (draw.left < 0) at.x = -draw.left;
  if (draw.top < 0) at.y = -draw.top;
  SetPosition(at);

  const CPreviewFit fit = fitInto(extent, rect);
  dc->SetMapMode(MM_ANISOTROPIC);
  dc->SetWindowExt(extent.cx, extent.cy);
  dc->SetViewportExt(fit.viewport.cx, fit.viewport.cy);
  dc->SetViewportOrg(fit.origin.x, fit.origin.y);

  const CSize window = dc->GetWindowExt(), shown = dc->GetViewportExt();
  CViewInfo vi(double(shown.cx) / window.cx, nullptr);
  vi.SetDC(dc);
  vi.SetRenderChildren(false);
  {
    Gdiplus::Graphics g(dc);
    g.SetPageUnit(Gdiplus::UnitInch);
    // Our graphics over a device context draws in its pixels: the mapping becomes its transform.
    const Gdiplus::Matrix mapping(float(shown.cx) / window.cx, 0, 0, float(shown.cy) / window.cy,
                                  float(fit.origin.x) / dpiX, float(fit.origin.y) / dpiY);
    g.SetTransform(&mapping);
    for (int layer : {ezrlShadows, ezrlBoxes}) {
      vi.SetRenderLayer(layer);
      Render(&g, &vi);
    }
  }
  dc->RestoreDC(saved);
}

// --- Inner boxes of a multi-record box ---

void CZTMRBInnerBox::SetInitialLayout(IElementView* view, bool first, CZTElement** unused) {
  if (m_pHeadBox) m_pHeadBox->SetInitialLayout(view, first, unused);
}

void CZTMRBInnerBox::SetEditLayout(IElementView* view, CZTField* field, CDRect& rect, bool first,
                                   vlxl6::ILSBoxLayout* /*layout*/) {
  if (m_pHeadBox) m_pHeadBox->SetEditLayout(view, field, rect, first, nullptr);
}

CDPoint CZTMRBInnerBox::GetPosition() const { return m_pHeadBox ? m_pHeadBox->GetMRBChildRect(this).TopLeft() : CDPoint(); }

CDRect CZTMRBInnerBox::GetRect(bool logical) const {
  if (!m_pHeadBox) return {};
  CDRect rect = m_pHeadBox->GetMRBChildRect(this);
  if (logical && GetZTChart()) GetZTChart()->ABStoLP(rect);
  return rect;
}

void CZTMRBInnerBox::GetBoxAndTextPosition(CDPoint& box, CDSize& boxSize, CDPoint& text, CDSize& textSize) const {
  if (!m_pHeadBox) return;
  const CDRect rect = m_pHeadBox->GetMRBChildRect(this);
  box = text = rect.TopLeft();
  boxSize = textSize = rect.Size();
}
