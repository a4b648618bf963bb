#include "sections/Titles.h"

#include <array>
#include <vector>

#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "sections/CReadContext.h"
#include "sections/MarkupWriteContext.h"
#include "styles/TitleText.h"
#include "values/MarkupCharsets.h"
#include "values/TitleFieldCodes.h"
#include "vlx/XChart.h"
#include "vlx/XProject.h"

namespace {

struct CTitleSlot {
  const char* name;
  LONG number;
  bool sideHeader, sideFooter;  // which section width it takes on reading
};

constexpr std::array<CTitleSlot, 6> kTitles{{{"leftHeader", 1, true, false},
                                             {"centerHeader", 2, false, false},
                                             {"rightHeader", 3, true, false},
                                             {"leftFooter", 4, false, true},
                                             {"centerFooter", 5, false, false},
                                             {"rightFooter", 6, false, true}}};

}  // namespace

namespace ZT4_WRITE {

namespace {

void writeTitle(MarkupWriteContext& context, XChSubTitle* subTitle, const char* name) {
  CTextStyle style;
  CShadowStyle shadow;
  std::u16string text;
  std::vector<std::u16string> formats;
  if (!ShownTitle(context, subTitle, style, shadow, text, &formats) || text.empty()) return;
  style.font.lfCharSet = ZT4::TextCharset(text);
  style.members |= CTextStyle::M_CHAR_SET;
  const ChCopTextInfo& record = context.TextRecord(style, shadow, false);
  xmlNodePtr element = context.AddChild(context.Section().titles, name, ZT4::kIndent);
  context.SetAttribute(element, "valueInfoRef", record.GetId());
  if (const std::string list = ZT4::FormatList(formats); !list.empty()) context.SetAttribute(element, "fieldFormats", list);
  context.SetValueText(element, text, ZT4::CharsetCodePage(static_cast<BYTE>(record.GetCharset())));
}

}  // namespace

bool WriteTitles(MarkupWriteContext& context) {
  XPtr<XChSubChart> subChart;
  XProject* project = context.Project();
  if (!project->GetFirstSubChart(&subChart) || !subChart) return false;
  const xmlNodePtr before = context.Section().titles->last;
  for (const auto& slot : kTitles) {
    XPtr<XChSubTitle> subTitle;
    if (subChart->GetSubTitle(slot.number, &subTitle) && subTitle) writeTitle(context, subTitle.get(), slot.name);
  }
  if (context.Section().titles->last != before) context.AppendBreak(context.Section().titles, "");
  return true;
}

}  // namespace ZT4_WRITE

namespace ZT4 {

namespace {

// The formats the title element lists for its fields.
std::vector<std::u16string> formatsOf(CReadContext& context, xmlNodePtr element) {
  std::string list;
  return element && context.ReadKeyword(element, "@fieldFormats", list) ? FormatsOf(list) : std::vector<std::u16string>();
}

}  // namespace

void ReadTitles(CReadContext& context) {
  if (!context.SubChart()) return;
  double headerWidth = 0, footerWidth = 0;
  context.ReadRealAttribute(nullptr, "/ztml:chart/ztml:titles/@headerWidth", headerWidth);
  context.ReadRealAttribute(nullptr, "/ztml:chart/ztml:titles/@footerWidth", footerWidth);
  for (const auto& slot : kTitles) {
    const std::string path = std::string("/ztml:chart/ztml:titles/ztml:") + slot.name;
    xmlNodePtr element = context.SelectFirst(nullptr, path.c_str());
    CTxt* record = element ? context.Ref(context.texts, element, "@valueInfoRef", true) : context.texts.Default();
    CString text;
    if (element) context.ReadFilteredText(element, text, record ? CharsetCodePage(record->font.lfCharSet) : 0);
    XPtr<XChSubTitle> subTitle;
    if (context.SubChart()->GetSubTitle(slot.number, &subTitle) && subTitle)
      ReadTitle(context, subTitle.get(), record, text.str(), slot.sideHeader ? headerWidth : slot.sideFooter ? footerWidth : 0,
                formatsOf(context, element));
  }
  if (CSub* chart = context.RootChart()) chart->ApplyDesign(context, context.SubChart());
}

}  // namespace ZT4
