// The sub-chart's titles, headers and footers, and the dispatch of the chart's free objects to
// their writers, the master page's under the chart's own.
#include "HtmlOut/HtmlText.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "ZTChart/elements/page/CZTTitle.h"
#include "chart/CHtmlChartContext.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChart.h"

namespace {

constexpr int kTitleTypes = 7;  // the title, then three headers and three footers
constexpr int32_t kTextBox = 3, kRichTextBox = 4;

}  // namespace

bool CHtmlChartContext::WriteTitles(CString& out) {
  out.Empty();
  if (!m_chart || !m_chart->GetXSubChart()) return false;
  CString piece;
  for (int type = 0; type < kTitleTypes; ++type) {
    if (type == 0 ? m_chart->IsRemoveTitle() : m_chart->IsRemoveHeadersFooters()) continue;
    CZTTitle* title = m_chart->GetTitle(type);
    auto* subTitle = title ? dynamic_cast<XChSubTitle*>(title->GetXObj()) : nullptr;
    if (!subTitle) continue;
    XVariant text;
    subTitle->GetPlainText(text, true);
    const CString plain = text.GetText();
    if (plain.IsEmpty()) continue;
    CTextStyle style(0x3FF);
    CShadowStyle shadow(CShadowStyle::kAllMembers);
    subTitle->GetTextStyle(style);
    subTitle->GetShadowStyle(shadow);
    CDRect rect = title->GetTextRect(false);
    ToPageRect(rect);
    WriteLabel(piece, plain, rect, &style, &shadow, true, -1, CString());
    out += piece;
  }
  return true;
}

bool CHtmlChartContext::WriteFreeObjects(CString& out) {
  out.Empty();
  if (!m_chart) return true;
  CString piece;
  for (CZTFreeObjList* list : {&m_chart->GetFreeMPObjList(), &m_chart->GetFreeObjList()}) {
    for (CZTFreeObj* object : *list) {
      XChDrawing* drawing = object ? object->GetXDrawing() : nullptr;
      if (!drawing) continue;
      const int32_t kind = GetDrawingKind(drawing);
      if (kind == 0) continue;
      if (kind == 1) {
        WriteFreeLine(piece, object);
      } else if (!WriteFreeObject(piece, object)) {
        return false;
      }
      if (!piece.IsEmpty()) out += piece + u"\n";
    }
  }
  return true;
}

bool CHtmlChartContext::WriteFreeObject(CString& out, CZTFreeObj* object) {
  out.Empty();
  auto* frame = dynamic_cast<CZTFreeObjBox*>(object);
  if (!frame) return dynamic_cast<CZTComment*>(object) != nullptr;
  if (!m_chart || !frame->GetXDrawing()) return true;
  const int32_t kind = GetDrawingKind(frame->GetXDrawing());
  if (kind == CZTFreeObj::kPicture) return WritePictureDrawing(out, object);
  if (kind == kTextBox || kind == kRichTextBox) return WriteTextDrawing(out, *frame);
  if (dynamic_cast<CZTLegend*>(object)) return WriteLegend(out, object);
  return WriteFreeBox(out, object);
}

bool CHtmlChartContext::WriteLegend(CString& out, CZTFreeObj* object) {
  auto* legend = dynamic_cast<CZTLegend*>(object);
  if (!legend) return false;
  CDrawingStyle style(CDrawingStyle::M_HIDDEN);
  legend->GetXDrawing()->GetDrawingStyle(style);
  if (style.hidden) return true;
  CString piece;
  if (WriteFreeBox(piece, object)) out += piece;
  for (CZTLegendItem* item : legend->GetLegendItemList()) {
    if (item && WriteTextDrawing(piece, *item)) out += piece;
  }
  return true;
}

bool CHtmlChartContext::WriteTextDrawing(CString& out, CZTFreeObjBox& element) {
  out.Empty();
  XChDrawing* drawing = element.GetXDrawing();
  if (!drawing || !m_chart || !m_chart->GetXSubChart()) return true;
  if (!WriteFreeBox(out, &element)) return false;
  CTextStyle style(0x3FF);
  CShadowStyle shadow(CShadowStyle::kAllMembers);
  drawing->GetTextStyle(style);
  drawing->GetTextShadow(shadow);
  XVariant text;
  drawing->GetPlainText(text, m_chart->GetXSubChart());
  CDRect rect = element.GetTextRect();
  ToPageRect(rect);
  CString piece;
  WriteLabel(piece, text.GetText(), rect, &style, &shadow, false, -1, CString());
  out += piece;
  return true;
}
