// Free text boxes, shapes and pictures: the frame laid out around the stored rectangle and grown
// to the text, the text placed by its alignment, drawing and hit tests.
#include <algorithm>
#include <cmath>

#include "ImgKit/IZtImage.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "VLZtxx/records/CZtImageStyle.h"
#include "ZTChart/elements/chart/IElementChart.h"
#include "ZTChart/elements/chart/ChartDrawing.h"
#include "ZTChart/elements/chart/HitTestInfo.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "ZTChart/elements/styles/CZTBoxStyle.h"
#include "ZTChart/elements/styles/CZTShape.h"
#include "ZTChart/richtext/RichHelper.h"
#include "ZTChart/elements/chart/IElementView.h"
#include "ZTChart/text/HeaderFooterFields.h"
#include "elements/free/FreeObjectGeometry.h"
#include "platform/gdi/Graphics.h"
#include "vlx/IPUPicture.h"
#include "vlx/XData.h"
#include "vlx/XVariant.h"

using freeobj::ToRectF;

namespace {

constexpr double kTolerance = 1e-6;
constexpr int kRichTextKind = 4;
// A point on the frame but not on the text.
constexpr EHitTestType kFrameHit = EHitTestType(14);

// Alignment in the text style's second flag byte.
constexpr uint8_t kHorizontalMask = 0x06, kCentre = 0x06, kRight = 0x02;
constexpr uint8_t kVerticalMask = 0x18, kMiddle = 0x18, kTop = 0x00, kBottomShifted = 0x08;

bool shiftsDown(uint8_t align) {
  const uint8_t vertical = align & kVerticalMask;
  return vertical == kMiddle || vertical == kBottomShifted;
}

}  // namespace

bool CZTFreeObjBox::IsTextKind() const {
  const int type = GetDrawingType();
  return type >= 3 && type <= 5;
}

void CZTFreeObjBox::GetViewString(CString& text) const {
  text.Empty();
  XChDrawing* drawing = GetXDrawing();
  if (!drawing || !IsTextKind()) return;
  XVariant value;
  drawing->GetRichText(value, GetZTChart() ? GetZTChart()->GetXSubChart() : nullptr);
  text = value.GetText();
}

bool CZTFreeObjBox::measureText(const CDRect& within, bool autoFit, CSize& needed) const {
  CString text;
  GetViewString(text);
  if (text.IsEmpty()) return false;
  CTextStyle style;
  GetXDrawing()->GetTextStyle(style);
  CDrawingStyle drawing(CDrawingStyle::M_NO_WRAP);
  if (autoFit && GetXDrawing()->GetDrawingStyle(drawing) && drawing.IsNoWrap()) style.wordWrap = 0;
  const CSize res = CChartDrawing::GetDCResolution();
  const CSize available(int(within.Width() * res.cx + 0.5), int(within.Height() * res.cy + 0.5));
  return CRichHelper::GetRTFSize(style, text, available, needed, nullptr);
}

// Layout

void CZTFreeObjBox::Layout() {
  m_innerRect = GetStoredRect();
  m_realTextRect = CDRect();
  m_dTextOffsetY = 0.0;
  CSize needed;
  if (IsTextKind() && measureText(m_innerRect, true, needed)) {
    const CSize res = CChartDrawing::GetDCResolution();
    const double w = m_innerRect.Width() * res.cx, h = m_innerRect.Height() * res.cy;
    if (w + kTolerance < needed.cx || h + kTolerance < needed.cy) {
      m_innerRect.right = m_innerRect.left + std::max(w, double(needed.cx)) / res.cx;
      m_innerRect.bottom = m_innerRect.top + std::max(h, double(needed.cy)) / res.cy;
      StoreRect(m_innerRect);
    }
    SetRealTextRect();
    CTextStyle style;
    GetXDrawing()->GetTextStyle(style);
    if (shiftsDown(style.align) && measureText(GetTextRect(), true, needed)) {
      const double free = GetTextRect().Height() - double(needed.cy) / res.cy;
      if (free > kTolerance) m_dTextOffsetY = (style.align & kVerticalMask) == kMiddle ? free / 2 : free;
    }
  }
  layOutFrame();
  PlaceOnChart();
}

void CZTFreeObjBox::PlaceOnChart() {
  IElementChart* chart = GetZTChart();
  if (!IsEnableOffset() || !chart) return;
  Offset(GetObjOffset(chart));
  if (IsAnchorToPosition()) return;
  const CDPoint into = GetChartAreaMove(m_rect);
  if (into.x != 0.0 || into.y != 0.0) Offset(into);
}

void CZTFreeObjBox::layOutFrame() {
  const CZTBoxStyle style(GetXDrawing(), GetZTChart());
  CDRect r = m_innerRect;
  if (IsTextKind()) r.InflateRect(GetTextMargin(), GetTextMargin());
  m_extRect = CZTShape::GetOuterRect(style.BoxStyle(), r);
  m_rect = m_extRect;
  style.GetSizeWithShadow(m_rect);
}

void CZTFreeObjBox::SetRealTextRect() {
  CSize needed;
  if (!measureText(GetTextRect(), false, needed)) {
    m_realTextRect = CDRect();
    return;
  }
  const CSize res = CChartDrawing::GetDCResolution();
  CTextStyle style;
  GetXDrawing()->GetTextStyle(style);
  CDRect r = GetTextRect();
  const double freeX = r.Width() - double(needed.cx) / res.cx;
  if (freeX > kTolerance) {
    const uint8_t horizontal = style.align & kHorizontalMask;
    if (horizontal == kCentre) r.left += freeX / 2, r.right -= freeX / 2;
    else if (horizontal == kRight) r.left += freeX;
    else r.right -= freeX;
  }
  const double freeY = r.Height() - double(needed.cy) / res.cy;
  if (freeY > kTolerance) {
    const uint8_t vertical = style.align & kVerticalMask;
    if (vertical == kMiddle) r.top += freeY / 2, r.bottom -= freeY / 2;
    else if (vertical == kTop) r.bottom -= freeY;
    else r.top += freeY;
  }
  m_realTextRect = r;
}

void CZTFreeObjBox::GetRealInnerRect(CDRect& rect) const {
  if (IsTextKind()) rect.DeflateRect(GetTextMargin(), GetTextMargin());
}

void CZTFreeObjBox::Offset(const CDPoint& by) {
  for (CDRect* r : {&m_extRect, &m_innerRect, &m_rect, &m_realTextRect}) r->OffsetRect(by.x, by.y);
}

void CZTFreeObjBox::SetEditRect(const CDRect& rect) {
  m_innerRect = rect;
  m_realTextRect = rect;
  layOutFrame();
}

// Dates in the text

bool CZTFreeObjBox::storedRichText(CString& text) const {
  auto* object = dynamic_cast<XObject*>(GetXDrawing());
  XVariant value;
  if (GetDrawingType() != kRichTextKind || !object || !object->GetValue(&value) || value.Tag() != XVariant::kText)
    return false;
  text = value.GetText();
  return true;
}

bool CZTFreeObjBox::IsContainsDateTargets() const {
  CString text;
  return storedRichText(text) && CRichHelper::IsRTFTextContainsDateTags(text, GetHFTargetList());
}

bool CZTFreeObjBox::GetFirstDateFormat(WORD& format) const {
  CString text;
  const CHFTargetList& fields = GetHFTargetList();
  return storedRichText(text) && CRichHelper::IsRTFTextContainsDateTags(text, fields) &&
         CRichHelper::GetFirstDateFormat(text, format, fields);
}

// Drawing

CZTFreeObjBox::CPlaced CZTFreeObjBox::PlacedAt(const CDPoint& by) const {
  CPlaced at{m_rect, m_extRect, m_innerRect};
  for (CDRect* r : {&at.draw, &at.ext, &at.inner}) r->OffsetRect(by.x, by.y);
  return at;
}

void CZTFreeObjBox::Render(Gdiplus::Graphics* g, CViewInfo* vi) const {
  if (!g) return;
  IElementChart* chart = GetZTChart();
  const bool scaled = vi && vi->IsScaleMPO() && chart;
  const CPlaced at = PlacedAt(scaled ? uniformMPOffset(chart->GetUniformMPOScale()) : CDPoint());
  if (IsVisible() && g->IsVisible(ToRectF(at.draw))) renderContent(g, vi, at);
}

void CZTFreeObjBox::renderContent(Gdiplus::Graphics* g, CViewInfo* vi, const CPlaced& at) const {
  if (IsPicture()) return drawPicture(g, vi, at);
  CZTBoxStyle style(GetXDrawing(), GetZTChart());
  freeobj::CLayerScope layer(vi);
  bool ok = true;
  if (vi) {
    vi->SetRenderLayer(ezrlShadows);
    ok = style.Draw(g, vi, at.ext, true);
    vi->SetRenderLayer(ezrlBoxes);
  }
  ok = style.Draw(g, vi, at.ext, true) && ok;
  freeobj::MarkFailed(vi, ok);
  if (IsTextKind() && !GetEditMode()) drawText(g, vi, at.inner);
}

void CZTFreeObjBox::drawText(Gdiplus::Graphics* g, CViewInfo* vi, const CDRect& textRect) const {
  CString text;
  GetViewString(text);
  if (text.IsEmpty()) return;
  XChDrawing* drawing = GetXDrawing();
  CDRect t = textRect;
  CTextStyle style;
  CShadowStyle shadow;
  drawing->GetTextStyle(style);
  drawing->GetTextShadow(shadow);
  if (shiftsDown(style.align)) t.top += m_dTextOffsetY;
  if (dynamic_cast<XChDrawingLegendItem*>(drawing)) {
    XVariant plain;
    drawing->GetPlainText(plain, GetZTChart() ? GetZTChart()->GetXSubChart() : nullptr);
    CChartDrawing::DrawTextW(g, vi, CString(plain.GetText()), ToRectF(t), style, &shadow, style.wordWrap != 0, -1, false,
                        nullptr);
    return;
  }
  CDrawingStyle layout(CDrawingStyle::M_NO_WRAP);
  if (drawing->GetDrawingStyle(layout) && layout.IsNoWrap()) style.wordWrap = 0;
  const bool output = vi && (vi->IsPreviewMode() || vi->IsPrinting() || vi->IsDCMetafile() || vi->IsScaleMPO());
  CRichHelper::DrawRTFText(g, style, text, t, vi ? vi->GetViewZoom() : 1.0, output, &shadow);
}

void CZTFreeObjBox::drawPicture(Gdiplus::Graphics* g, CViewInfo* vi, const CPlaced& at) const {
  XChDrawing* drawing = GetXDrawing();
  CZTBoxStyle style(drawing, GetZTChart());
  freeobj::CLayerScope layer(vi);
  bool ok = true;
  if (vi) {
    vi->SetRenderLayer(ezrlShadows);
    style.SetSolidShadow(true);
    ok = style.Draw(g, vi, at.ext, true);
    vi->SetRenderLayer(ezrlBoxes);
  }
  style.SetDrawMode(ezbdmNoBorder);
  ok = style.Draw(g, vi, at.ext, true) && ok;
  XPtr<vlxpu::IPUPicture> picture;
  if (drawing->GetPicture(&picture) && picture) {
    if (IZtImage* image = picture->GetImage()) {
      CZtImageStyle imageStyle;
      drawing->GetImageStyle(imageStyle);
      Gdiplus::RectF where = ToRectF(at.inner);
      CDSize natural;
      if (imageStyle.keepAspectRatio && picture->GetNaturalSize(natural.cx, natural.cy))
        where = CZTBoxStyle::GetAspectRatioRect(at.inner, natural, &imageStyle);
      ok = image->drawF(g, where, vi && vi->IsFadedDrawing() ? 0.8f : 0.0f) && ok;
    }
  }
  style.SetDrawMode(ezbdmNoBackground);
  ok = style.Draw(g, vi, at.ext, true) && ok;
  freeobj::MarkFailed(vi, ok);
}

// Hit tests and selection

bool CZTFreeObjBox::GetSelInfo(CSelectionInfo& info) {
  info.GetRect() = m_extRect;
  return true;
}

bool CZTFreeObjBox::PtIn(const CDPoint& point, CViewInfo* /*vi*/) {
  CDRect r = m_extRect;
  double s = 1.0;
  if (IsUniformScaled(s)) {
    const CDPoint by = GetUniformedMPOffset(s);
    r.OffsetRect(by.x, by.y);
    r = CDRect(r.left * s, r.top * s, r.right * s, r.bottom * s);
  }
  return r.PtInRect(point);
}

bool CZTFreeObjBox::InRect(const CDRect& rect, CViewInfo* /*vi*/) {
  return rect.PtInRect(CDPoint(m_extRect.left, m_extRect.top)) && rect.PtInRect(CDPoint(m_extRect.right, m_extRect.bottom));
}

int CZTFreeObjBox::PtInSelector(const CDPoint& point, CViewInfo* vi) {
  return IsSelect() ? freeobj::HandleAt(m_extRect, point, vi) : 0;
}

CElHitTestInfo* CZTFreeObjBox::CreateElHitTestInfo(const CDPoint& point, EHitTestType type, CViewInfo* vi) {
  if (type == ehtNone) {
    const bool inside = freeobj::InsideOutline(m_extRect, point, vi);
    if (!inside) type = kFrameHit;
    else if (IsTextKind()) type = m_realTextRect.PtInRect(point) ? ehtText : kFrameHit;
  }
  return new CRectHitTestInfo(type);
}

// Navigation among the framed objects

namespace {

bool isFramed(const CZTFreeObj* object) { return dynamic_cast<const CZTFreeObjBox*>(object) != nullptr; }

}  // namespace

CZTElement* CZTFreeObjBox::GetPrevObject() { return GetNeighbour(false, isFramed); }
CZTElement* CZTFreeObjBox::GetNextObject() { return GetNeighbour(true, isFramed); }

CZTEditor* CZTFreeObjBox::CreateEditor(IElementView* view) { return view ? view->CreateEditor(this, eekFreeText) : nullptr; }
