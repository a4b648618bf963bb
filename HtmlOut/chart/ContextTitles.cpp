// The sub-chart's titles, headers and footers, and the dispatch of the chart's free objects to
// their writers, the master page's under the chart's own.
#include <optional>
#include <vector>

#include "HtmlOut/HtmlText.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "ZTChart/elements/page/CZTTitle.h"
#include "ZTChart/richtext/RichHelper.h"
#include "ZTChart/text/HeaderFooterFields.h"
#include "chart/CHtmlChartContext.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChart.h"
#include "vlx/XProject.h"

namespace {

constexpr int kTitleTypes = 7;  // the title, then three headers and three footers
constexpr int32_t kTextBox = 3, kRichTextBox = 4;

bool IsRichText(const CString& text) { return text.Left(5) == u"{\\rtf"; }

}  // namespace

bool CHtmlChartContext::WriteTitles(CString& out) {
  out.Empty();
  XChSubChart* subChart = m_chart ? m_chart->GetXSubChart() : nullptr;
  if (!subChart) return false;
  XProject* project = m_chart->GetXProject();
  CString piece;
  // The master page's texts first, under the sub-chart's own, as the chart draws them.
  for (const bool masterPage : {true, false}) {
    const LONG was = masterPage && project ? project->SetMode(kMasterPageMode) : 0;
    for (int type = 0; type < kTitleTypes; ++type) {
      if (type == 0 ? m_chart->IsRemoveTitle() : m_chart->IsRemoveHeadersFooters()) continue;
      CZTTitle* title = m_chart->GetTitle(type);
      auto* subTitle = title ? dynamic_cast<XChSubTitle*>(title->GetXObj()) : nullptr;
      if (!subTitle) continue;
      CString text;
      title->GetViewString(text, masterPage);
      CTextStyle style(0x3FF);
      CShadowStyle shadow(CShadowStyle::kAllMembers);
      subTitle->GetTextStyle(style);
      subTitle->GetShadowStyle(shadow);
      const std::vector<CStyledRun> runs = TitleTextToHtml(text, &style);
      if (runs.empty()) continue;
      CDRect rect = title->GetTextRect(masterPage);
      ToPageRect(rect);
      WriteLabel(piece, runs, rect, &style, &shadow, true, -1, CString());
      out += piece;
    }
    if (masterPage && project) project->SetMode(was);
  }
  return true;
}

std::vector<CStyledRun> CHtmlChartContext::TitleTextToHtml(const CString& text, CTextStyle* base) const {
  std::vector<CStyledRun> runs;
  XChSubChart* subChart = m_chart ? m_chart->GetXSubChart() : nullptr;
  CString fields = text;
  if (!IsRichText(text)) {
    GetHFTargetList().Do(fields, subChart);
    if (!fields.IsEmpty()) runs.push_back({fields, {}, std::nullopt});
    return runs;
  }
  GetHFTargetList().DoRTF(fields, subChart);
  std::vector<CHFTag> tags;
  CRichHelper::FillHFTagsArray(tags, fields, subChart, GetHFTargetList());
  if (tags.empty()) return runs;
  CTextStyle first = base ? *base : tags.front().style;
  first.font = tags.front().style.font;
  first.color = tags.front().style.color;
  if (base) *base = first;
  for (const CHFTag& tag : tags) {
    if (tag.text.IsEmpty()) continue;
    if (tags.size() == 1 && base) {
      runs.push_back({tag.text, {}, std::nullopt});
      continue;
    }
    const bool recoloured = tag.style.color != first.color;
    runs.push_back({tag.text, TextStyleCss(tag.style, &first, true),
                    recoloured ? std::optional<COLORREF>(tag.style.color) : std::nullopt});
  }
  return runs;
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
  std::vector<CStyledRun> runs;
  if (GetDrawingKind(drawing) == kRichTextBox) {
    drawing->GetRichText(text, m_chart->GetXSubChart());
    runs = TitleTextToHtml(text.GetText(), &style);
  } else {
    drawing->GetPlainText(text, m_chart->GetXSubChart());
    runs.push_back({text.GetText(), {}, std::nullopt});
  }
  CDRect rect = element.GetTextRect();
  ToPageRect(rect);
  CString piece;
  WriteLabel(piece, runs, rect, &style, &shadow, false, -1, CString());
  out += piece;
  return true;
}
