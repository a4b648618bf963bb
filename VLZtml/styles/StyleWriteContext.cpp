#include "styles/StyleWriteContext.h"

#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "VLZtxx/records/CSpacingStyle.h"
#include "document/CModeScope.h"
#include "platform/CodePage.h"
#include "styles/TitleText.h"
#include "values/MarkupCharsets.h"
#include "values/TitleFieldCodes.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XProject.h"
#include "vlx/XVariant.h"

namespace ZT4_WRITE {

bool StyleWriteContext::WriteStyleRecords() {
  const Sections& s = Section();
  auto write = [this](const auto& table, xmlNodePtr section) {
    if (!table.WriteAll(*this, section, ZT4::kIndent)) return false;
    AppendBreak(section, "");
    return true;
  };
  // Branches first: writing them stores the line records of their connectors.
  return write(m_records.branches, s.branches) && write(m_records.fonts, s.fonts) && write(m_records.texts, s.texts) &&
         write(m_records.shadows, s.shadows) && write(m_records.arrows, s.arrows) && write(m_records.lines, s.lines) &&
         write(m_records.spaces, s.spaces) && write(m_records.files, s.files) && write(m_records.photos, s.photos) &&
         write(m_records.backgrounds, s.backgrounds) &&
         write(m_records.boxes, s.boxes) && write(m_records.prints, s.prints) && write(m_records.charts, s.charts) &&
         write(m_records.amounts, s.amounts);
}

const ChCopTextInfo& StyleWriteContext::TextRecord(const CTextStyle& style, const CShadowStyle& shadow, bool showLabel) {
  const ChCopFontInfo& font = m_records.fonts.FindOrAdd(ChCopFontInfo(CString(FixedTextView(style.font.lfFaceName)), style.font.lfCharSet));
  const ChCopShadowInfo& shade = m_records.shadows.FindOrAdd(ChCopShadowInfo(shadow));
  return m_records.texts.FindOrAdd(ChCopTextInfo(style, font.GetId(), shade.GetId(), font.GetCharset(), showLabel));
}

const ChCopBoxInfo& StyleWriteContext::BoxRecord(const CBoxStyle& style, const CShadowStyle& shadow) {
  const ChCopShadowInfo& shade = m_records.shadows.FindOrAdd(ChCopShadowInfo(shadow));
  std::string fileId;
  const CBackground& background = style.background;
  if ((background.style == CBackground::STYLE_TEXTURE || background.style == CBackground::STYLE_PICTURE) && background.picture) {
    const ChCopFileInfo file(background.picture.get(), background.style == CBackground::STYLE_TEXTURE ? ChCopFileInfo::kTexture
                                                                                                       : ChCopFileInfo::kPicture);
    if (file.HasSource()) fileId = m_records.files.FindOrAdd(file).GetId();
  }
  const ChCopBackgroundInfo& fill = m_records.backgrounds.FindOrAdd(ChCopBackgroundInfo(background, fileId));
  return m_records.boxes.FindOrAdd(ChCopBoxInfo(style, fill.GetId(), shade.GetId()));
}

const ChCopLineInfo& StyleWriteContext::LineRecord(const CLineStyle& style, const CShadowStyle& shadow) {
  const ChCopShadowInfo& shade = m_records.shadows.FindOrAdd(ChCopShadowInfo(shadow));
  const std::string start = style.startArrow.arrowKind ? m_records.arrows.FindOrAdd(ChCopArrowInfo(style.startArrow)).GetId() : "";
  const std::string end = style.endArrow.arrowKind ? m_records.arrows.FindOrAdd(ChCopArrowInfo(style.endArrow)).GetId() : "";
  return m_records.lines.FindOrAdd(ChCopLineInfo(style, shade.GetId(), start, end));
}

// A sub-chart without a background of its own shows the chart's.
std::string StyleWriteContext::chartBoxRecord(XChSubChart* subChart) {
  CBoxStyle box;
  CShadowStyle shadow;
  if (!subChart->GetBoxStyle(box) || !subChart->GetShadowStyle(shadow)) return {};
  if (!(box.members & CBoxStyle::M_BACKGROUND)) {
    const ZT4::CModeScope design(Project(), ZT4::kDesignMode);
    subChart->GetBoxStyle(box);
    subChart->GetShadowStyle(shadow);
  }
  return BoxRecord(box, shadow).GetId();
}

// The title's text record, its text in the code page of the character set that shows it.
std::string StyleWriteContext::chartTitleRecord(XChSubChart* subChart, std::string& title, LONG& charset,
                                                 std::string& formats) {
  charset = 1;
  XPtr<XChSubTitle> subTitle;
  CTextStyle style;
  CShadowStyle shadow;
  std::u16string text;
  std::vector<std::u16string> fieldFormats;
  if (!subChart->GetSubTitle(0, &subTitle) || !subTitle || !ShownTitle(*this, subTitle.get(), style, shadow, text, &fieldFormats))
    return {};
  formats = ZT4::FormatList(fieldFormats);
  charset = ZT4::TextCharset(text);
  style.font.lfCharSet = static_cast<BYTE>(charset);
  style.members |= CTextStyle::M_CHAR_SET;
  const ChCopTextInfo& record = TextRecord(style, shadow, false);
  CStringA bytes;
  WideToMultiByte(text, ZT4::CharsetCodePage(static_cast<BYTE>(charset)), bytes);
  title = bytes.str();
  return record.GetId();
}

const ChCopChartInfo& StyleWriteContext::ChartRecord(XChSubChart* subChart, XChPosition* top) {
  const std::string boxId = chartBoxRecord(subChart);
  std::string title, formats;
  LONG charset = 1;
  const std::string textId = chartTitleRecord(subChart, title, charset, formats);
  std::string printId;
  CSubChartStyle print;
  if (subChart->GetSubChartStyle(print)) printId = m_records.prints.FindOrAdd(ChCopPrintInfo(print)).GetId();
  std::string spaceId;
  CSpacingStyle spacing;
  if (top && top->GetSpacingStyle(spacing, 0)) {
    CPosLayout layout;
    const auto minSize = top->GetPosLayout(layout, 1) ? layout.minSize : std::pair<double, double>{0, 0};
    spaceId = m_records.spaces.FindOrAdd(ChCopSpaceInfo(spacing, minSize)).GetId();
  }
  return m_records.charts.FindOrAdd(ChCopChartInfo(title, textId, boxId, printId, spaceId, charset, formats));
}

}  // namespace ZT4_WRITE
