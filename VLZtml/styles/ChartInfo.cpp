#include "styles/ChartInfo.h"

#include "document/CModeScope.h"
#include "styles/CStyleReadContext.h"
#include "styles/StyleWriteContext.h"
#include "styles/TitleText.h"
#include "styles/BoxInfo.h"
#include "styles/PrintInfo.h"
#include "styles/SpaceInfo.h"
#include "styles/TextInfo.h"
#include "values/MarkupCharsets.h"
#include "values/TitleFieldCodes.h"
#include "vlx/XChart.h"

namespace ZT4_WRITE {

ChCopChartInfo::ChCopChartInfo(std::string title, std::string textId, std::string boxId, std::string printId,
                               std::string spaceId, LONG charset, std::string formats)
    : m_title(std::move(title)),
      m_textId(std::move(textId)),
      m_boxId(std::move(boxId)),
      m_printId(std::move(printId)),
      m_spaceId(std::move(spaceId)),
      m_charset(charset),
      m_formats(std::move(formats)) {}

bool ChCopChartInfo::IsEqual(const ChCop& other) const {
  const auto* o = dynamic_cast<const ChCopChartInfo*>(&other);
  return o && o->m_title == m_title && o->m_textId == m_textId && o->m_boxId == m_boxId && o->m_printId == m_printId &&
         o->m_spaceId == m_spaceId && o->m_charset == m_charset && o->m_formats == m_formats;
}

bool ChCopChartInfo::Write(StyleWriteContext& context, xmlNodePtr section, std::string_view indent) const {
  xmlNodePtr element = AppendRecord(context, section, "chartInfo", indent);
  if (!m_boxId.empty()) context.SetAttribute(element, "boxInfoRef", m_boxId);
  if (!m_printId.empty()) context.SetAttribute(element, "printInfoRef", m_printId);
  if (!m_spaceId.empty()) context.SetAttribute(element, "spaceInfoRef", m_spaceId);
  xmlNodePtr title = context.CreateElement("title");
  xmlAddChild(element, title);
  if (!m_textId.empty()) context.SetAttribute(title, "valueInfoRef", m_textId);
  if (!m_formats.empty()) context.SetAttribute(title, "fieldFormats", m_formats);
  if (!m_title.empty()) context.SetA85Text(title, m_title);
  return true;
}

}  // namespace ZT4_WRITE

namespace ZT4 {

namespace {

constexpr LONG kOwnFlags = CSubChartStyle::M_CENTER_HORIZONTALLY | CSubChartStyle::M_CENTER_VERTICALLY;
// Print centring on both axes, the page options every chart record starts from.
constexpr DWORD kStartFlags = 48;

// Line breaks become blanks; blanks at either end go.
std::u16string nameOf(std::u16string_view title) {
  std::u16string name;
  for (size_t at = 0; at < title.size(); ++at) {
    const bool lineBreak = title[at] == u'\r' || title[at] == u'\n';
    if (!lineBreak) name += title[at];
    else if (at == 0 || (title[at - 1] != u'\r' && title[at - 1] != u'\n')) name += u' ';
  }
  const size_t first = name.find_first_not_of(u' '), last = name.find_last_not_of(u' ');
  return first == std::u16string::npos ? std::u16string() : name.substr(first, last - first + 1);
}

// The print record the chart record names, else the one the prints section names as its default.
xmlNodePtr printNode(CStyleReadContext& context, xmlNodePtr chart) {
  std::string id;
  if (!context.ReadKeyword(chart, "@printInfoRef", id) || id.empty())
    context.ReadKeyword(nullptr, "/ztml:chart/ztml:styles/ztml:prints/@defaultInfoRef", id);
  if (id.empty() || id.find('"') != std::string::npos) return nullptr;
  const std::string path = "/ztml:chart/ztml:styles/ztml:prints/ztml:printInfo[@id=\"" + id + "\"]";
  return context.SelectFirst(nullptr, path.c_str());
}

}  // namespace

void CSub::Read(CStyleReadContext& context) {
  pageFlags = kStartFlags;
  members = M_PAGE_OPTIONS;
  if (!Node()) return;
  if (xmlNodePtr print = printNode(context, Node())) ReadPrintInfo(context, print, *this);
  m_text = context.Ref(context.texts, Node(), "ztml:title/@valueInfoRef", true);
  if (xmlNodePtr title = context.SelectFirst(Node(), "ztml:title")) {
    context.ReadFilteredText(title, m_title, m_text ? CharsetCodePage(m_text->font.lfCharSet) : 0);
    std::string formats;
    if (context.ReadKeyword(title, "@fieldFormats", formats)) m_formats = FormatsOf(formats);
  }
  m_box = context.Ref(context.boxes, Node(), "@boxInfoRef", true);
  m_space = context.Ref(context.spaces, Node(), "@spaceInfoRef", true);
}

void CSub::ApplyTo(CStyleReadContext& context, XChSubChart* subChart) {
  if (members & kOwnFlags) {
    XPropAuto<CPropT<CSubChartStyle, XP_SUBCHART>> flags(members & kOwnFlags);
    flags.pageFlags = pageFlags;
    context.Apply(&flags, subChart);
  }
  XPtr<XChSubTitle> title;
  if (subChart->GetSubTitle(0, &title) && title) ReadTitle(context, title.get(), m_text.get(), m_title.str(), 0, m_formats);
  const std::u16string name = nameOf(m_title.str());
  if (!name.empty()) context.Assign(name.c_str(), subChart);
  if (m_space) context.Apply(m_space.get(), subChart);
}

void CSub::ApplyDesign(CStyleReadContext& context, XChSubChart* subChart) {
  const CModeScope design(context.Project(), kDesignMode);
  context.Apply(this, subChart);
  if (!m_box) return;
  context.Apply(m_box.get(), subChart);
  if (CShd* shadow = m_box->Shadow()) {
    shadow->SetKind(XP_BOX_SHADOW);
    context.Apply(shadow, subChart);
  }
}

}  // namespace ZT4
