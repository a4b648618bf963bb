#include "panels/tooltips/CommentTooltip.h"

#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/richtext/RichHelper.h"
#include "ZTViewCtrl/TooltipManager.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "vlx/XChDrawing.h"
#include "vlx/XVariant.h"

namespace {

constexpr COLORREF kLightYellow = 0x00E0FFFF, kBlack = 0;
// Room for the pointer on the left, the shadow and the text's inset.
constexpr int kPointer = 10, kExtraWidth = 16, kExtraHeight = 6, kInset = 2;

}  // namespace

CCommentTooltip::CCommentTooltip() : CZTBaseTooltip(ettCommentTooltip) {}

bool CCommentTooltip::InitTooltip(CWnd* window) {
  if (!CZTBaseTooltip::InitTooltip(window)) return false;
  m_text.Empty();
  XPtr<XChDrawing> comment = m_position ? XGetKind7Item(m_position.get()) : nullptr;
  XVariant text;
  if (!comment || !comment->GetRichText(text, m_pChart ? m_pChart->GetXSubChart() : nullptr)) return false;
  if (text.GetText()) m_text = text.GetText();
  return true;
}

void CCommentTooltip::getSizeForRendering(CSize& size) {
  CTextStyle style;
  style.wordWrap = 1;
  size = CSize(0, 0);
  CRichHelper::GetRTFSize(style, m_text, CSize(10, 0), size, nullptr);
  size.cx += kExtraWidth;
  size.cy += kExtraHeight;
}

void CCommentTooltip::renderToolTip(CDC* dc, const CRect& rect) {
  CZTBaseTooltip::renderToolTip(dc, rect);
  CBrush black(kBlack), yellow(kLightYellow);
  CPen outline(PS_SOLID, 1, kBlack);
  const CRect shadow(rect.left + kPointer + 2, rect.top + 2, rect.right, rect.bottom);
  dc->FillRect(&shadow, &black);
  CPen* oldPen = dc->SelectObject(&outline);
  CBrush* oldBrush = dc->SelectObject(&yellow);
  CRect body(rect.left + kPointer, rect.top, rect.right - 2, rect.bottom - 2);
  dc->Rectangle(&body);
  dc->MoveTo(rect.left + kPointer, rect.top);
  dc->LineTo(rect.left, rect.top + kPointer);
  dc->SelectObject(&black);
  const POINT tip[] = {{rect.left, rect.top + 7}, {rect.left, rect.top + kPointer}, {rect.left + 3, rect.top + kPointer}};
  dc->Polygon(tip, 3);
  body.DeflateRect(kInset, kInset);
  CRichHelper::DrawRTFText(dc, true, m_text, body);
  dc->SelectObject(oldPen);
  dc->SelectObject(oldBrush);
}
