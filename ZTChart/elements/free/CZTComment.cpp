// Comments: the frame laid out around the stored rectangle with the author's band on top, grown to
// the text; their drawing, hit tests and in-place editing rectangle.
#include <algorithm>
#include <optional>

#include "VLZtxx/records/CShadowStyle.h"
#include "ZTChart/elements/chart/IElementChart.h"
#include "ZTChart/elements/chart/ChartDrawing.h"
#include "ZTChart/elements/chart/HitTestInfo.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "ZTChart/elements/styles/CZTBoxStyle.h"
#include "ZTChart/elements/styles/CZTShape.h"
#include "ZTChart/richtext/RichHelper.h"
#include "ZTChart/elements/chart/IElementView.h"
#include "ZTChart/elements/chart/CZTViewUpdator.h"
#include "elements/free/FreeObjectGeometry.h"
#include "platform/gdi/Graphics.h"
#include "platform/gdi/SolidBrush.h"
#include "vlx/XData.h"
#include "vlx/XVariant.h"

using freeobj::ToRectF;

namespace {

constexpr double kTolerance = 1e-6;
constexpr double kHeaderPadding = 7.0 / 72;
constexpr double kMinHeight = 1.25;
constexpr DWORD kForcedVisible = 0x100;
constexpr EHitTestType kFrameHit = EHitTestType(14);
constexpr uint8_t kVerticalMask = 0x18, kMiddle = 0x18, kBottom = 0x08;

bool ShiftsDown(uint8_t align) {
  const uint8_t vertical = align & kVerticalMask;
  return vertical == kMiddle || vertical == kBottom;
}

// The author line: 8-point bold Arial, black, vertically centred at the left, not wrapped.
CTextStyle HeaderStyle() {
  CTextStyle style(CTextStyle::kAllMembers);
  style.SetFaceName(u"Arial");
  style.font.lfHeight = -8;
  style.font.lfWeight = 700;
  style.font.lfCharSet = 0;
  style.color = 0;
  style.wordWrap = 0;
  style.align = 0x18;
  return style;
}

// The rectangle's size in screen pixels.
CSize PixelSize(const CDRect& r) {
  const CSize res = CChartDrawing::GetDCResolution();
  return CSize(int(r.Width() * res.cx + 0.5), int(r.Height() * res.cy + 0.5));
}

// The rich text's size within the rectangle, in screen pixels.
bool MeasureText(const CString& text, const CTextStyle& style, const CDRect& within, CSize& needed) {
  return CRichHelper::GetRTFSize(style, text, PixelSize(within), needed, nullptr);
}

XObject* MarksOf(XChDrawing* drawing) { return dynamic_cast<XObject*>(drawing); }

}  // namespace

CZTComment::CZTComment(XChDrawing* drawing, IElementChart* chart)
    : CZTFreeObj(drawing, chart, false), m_headerStyle(HeaderStyle()) {}

CString CZTComment::GetAuthorName() const {
  CString name;
  if (XChDrawing* drawing = GetXDrawing()) drawing->GetAuthorName(name);
  return name;
}

void CZTComment::GetViewString(CString& text) const {
  text.Empty();
  XChDrawing* drawing = GetXDrawing();
  if (!drawing) return;
  XVariant value;
  drawing->GetRichText(value, GetZTChart() ? GetZTChart()->GetXSubChart() : nullptr);
  text = value.GetText();
}

bool CZTComment::IsForceShowComment() const {
  XObject* marks = MarksOf(GetXDrawing());
  return marks && (marks->GetMarks() & kForcedVisible) != 0;
}

void CZTComment::ForceShowComment() {
  IElementChart* chart = GetZTChart();
  XObject* marks = MarksOf(GetXDrawing());
  if (!marks || (chart && chart->IsShowComments()) || IsForceShowComment()) return;
  marks->SetMarks(kForcedVisible, true);
}

bool CZTComment::IsShown(CViewInfo* vi) const {
  const IElementView* view = vi ? vi->GetView() : nullptr;
  if (view && view->GetEditElem() == this) return true;
  const IElementChart* chart = GetZTChart();
  return IsSelect() || (chart && chart->IsShowComments()) || IsForceShowComment();
}

// Layout

void CZTComment::Layout() {
  const CZTBoxStyle style(GetXDrawing(), GetZTChart());
  CDRect r = GetStoredRect();
  CString author = GetAuthorName();
  if (author.IsEmpty()) author = u"Author";
  m_headerSize = CChartDrawing::GetTextSize(author, m_headerStyle, -1.0);
  m_headerSize.cx += 2 * kHeaderPadding;
  m_headerSize.cy += 2 * kHeaderPadding;
  const CDSize least(m_headerSize.cx, std::max(m_headerSize.cy, kMinHeight));
  if (r.Width() + kTolerance < least.cx) r.right = r.left + least.cx;
  if (r.Height() + kTolerance < least.cy) r.bottom = r.top + least.cy;
  r.top += m_headerSize.cy;
  m_dTextOffset = 0.0;
  CString text;
  GetViewString(text);
  CTextStyle textStyle;
  CSize needed;
  if (!text.IsEmpty() && GetXDrawing()->GetTextStyle(textStyle) && MeasureText(text, textStyle, r, needed)) {
    const CSize res = CChartDrawing::GetDCResolution();
    const CSize box = PixelSize(r);
    if (needed.cx > box.cx + kTolerance) r.right = r.left + double(needed.cx) / res.cx;
    if (needed.cy > box.cy + kTolerance) r.bottom = r.top + double(needed.cy) / res.cy;
    if (ShiftsDown(textStyle.align) && MeasureText(text, textStyle, r, needed)) {
      const double free = r.Height() - double(needed.cy) / res.cy;
      if (free > kTolerance) m_dTextOffset = (textStyle.align & kVerticalMask) == kMiddle ? free / 2 : free;
    }
  }
  m_textRect = r;
  layOutFrame();
  if (IsEnableOffset() && GetZTChart()) Offset(GetObjOffset(GetZTChart()));
}

void CZTComment::layOutFrame() {
  const CZTBoxStyle style(GetXDrawing(), GetZTChart());
  const double margin = GetTextMargin();
  CDRect outer = m_textRect;
  outer.left -= margin, outer.right += margin, outer.bottom += margin;
  outer.top -= m_headerSize.cy + margin;
  m_extRect = CZTShape::GetOuterRect(style.BoxStyle(), outer);
  m_headerRect = outer;
  m_headerRect.bottom = outer.top + m_headerSize.cy;
  m_textRect.top = outer.top + m_headerSize.cy + margin;
  m_rect = m_extRect;
  style.GetSizeWithShadow(m_rect);
}

void CZTComment::GetRealInnerRect(CDRect& rect) const { rect.DeflateRect(GetTextMargin(), GetTextMargin()); }

void CZTComment::Offset(const CDPoint& by) {
  for (CDRect* r : {&m_rect, &m_textRect, &m_extRect, &m_headerRect}) r->OffsetRect(by.x, by.y);
}

void CZTComment::SetEditRect(IElementView* view, const CDRect& rect, bool) {
  // One redraw of the view for the old and the new place.
  std::optional<CZTViewUpdator> update;
  if (view) update.emplace(view);
  m_textRect = rect;
  layOutFrame();
}

// Drawing

void CZTComment::Render(Gdiplus::Graphics* g, CViewInfo* vi) const {
  if (!g || !vi || !vi->IsDrawComments() || !IsShown(vi) || !IsVisible() || !g->IsVisible(ToRectF(m_rect))) return;
  CZTBoxStyle style(GetXDrawing(), GetZTChart());
  vi->SetRenderLayer(ezrlShadows);
  bool ok = style.Draw(g, vi, m_extRect, true);
  vi->SetRenderLayer(ezrlBoxes);
  style.SetDrawMode(ezbdmNoBorder);
  ok = style.Draw(g, vi, m_extRect, true) && ok;
  Gdiplus::Color band;
  band.SetFromCOLORREF(kHeaderColor);
  Gdiplus::SolidBrush fill(band);
  ok = g->FillRectangle(&fill, ToRectF(m_headerRect)) == Gdiplus::Ok && ok;
  const CString author = GetAuthorName();
  if (!author.IsEmpty()) {
    CDRect line = m_headerRect;
    line.DeflateRect(kHeaderPadding, kHeaderPadding);
    CChartDrawing::DrawTextW(g, vi, author, ToRectF(line), m_headerStyle, nullptr, true, -1, false, nullptr);
  }
  style.SetDrawMode(ezbdmNoBackground);
  ok = style.Draw(g, vi, m_extRect, true) && ok;
  freeobj::MarkFailed(vi, ok);
  if (!GetEditMode()) drawText(g, vi);
}

void CZTComment::drawText(Gdiplus::Graphics* g, CViewInfo* vi) const {
  CString text;
  GetViewString(text);
  if (text.IsEmpty()) return;
  CTextStyle style;
  CShadowStyle shadow;
  GetXDrawing()->GetTextStyle(style);
  GetXDrawing()->GetTextShadow(shadow);
  CDRect t = m_textRect;
  if (ShiftsDown(style.align)) t.top += m_dTextOffset;
  const bool output = vi->IsPreviewMode() || vi->IsPrinting() || vi->IsDCMetafile() || vi->IsScaleMPO();
  CRichHelper::DrawRTFText(g, style, text, t, vi->GetViewZoom(), output, &shadow);
}

// Hit tests and selection

bool CZTComment::GetSelInfo(CSelectionInfo& info) {
  info.GetRect() = m_extRect;
  return true;
}

bool CZTComment::PtIn(const CDPoint& point, CViewInfo* vi) { return IsShown(vi) && m_extRect.PtInRect(point); }

int CZTComment::PtInSelector(const CDPoint& point, CViewInfo* vi) {
  return IsSelect() ? freeobj::HandleAt(m_extRect, point, vi) : 0;
}

CElHitTestInfo* CZTComment::CreateElHitTestInfo(const CDPoint& point, EHitTestType type, CViewInfo* vi) {
  if (type == ehtNone) {
    const bool inside = freeobj::InsideOutline(m_extRect, point, vi);
    type = inside && m_textRect.PtInRect(point) ? ehtText : kFrameHit;
  }
  return new CRectHitTestInfo(type);
}

CZTEditor* CZTComment::CreateEditor(IElementView* view) { return view ? view->CreateEditor(this, eekComment) : nullptr; }
