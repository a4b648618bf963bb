#include "styles/LineInfo.h"

#include "styles/CStyleReadContext.h"
#include "styles/StyleWriteContext.h"
#include "values/MarkupKeywords.h"

namespace {

constexpr ZT4::Keyword kPens[] = {{"solid", LINE_SOLID}, {"dashed", LINE_DASHED}, {"dotted", LINE_DOTTED}, {"none", LINE_NONE}};

bool sameArrow(const CArrowStyle& a, const CArrowStyle& b) {
  return IsNearlyEqual(a.height, b.height) && IsNearlyEqual(a.length, b.length) && IsNearlyEqual(a.offset, b.offset);
}

}  // namespace

namespace ZT4 {

const char* PenWord(ELineStyle pen) {
  return pen == LINE_NONE ? "none" : WordOf(kPens, pen, "none");
}

bool PenOf(const std::string& word, ELineStyle& pen) {
  LONG value = pen;
  if (!ValueOf(kPens, word, value)) return false;
  pen = static_cast<ELineStyle>(value);
  return true;
}

}  // namespace ZT4

namespace ZT4_WRITE {

bool ChCopArrowInfo::IsEqual(const ChCop& other) const {
  const auto* o = dynamic_cast<const ChCopArrowInfo*>(&other);
  return o && sameArrow(o->m_arrow, m_arrow);
}

bool ChCopArrowInfo::Write(StyleWriteContext& context, xmlNodePtr section, std::string_view indent) const {
  xmlNodePtr element = AppendRecord(context, section, "arrowInfo", indent);
  context.SetRealAttribute(element, "height", m_arrow.height);
  context.SetRealAttribute(element, "length", m_arrow.length);
  context.SetRealAttribute(element, "offset", m_arrow.offset);
  return true;
}

ChCopLineInfo::ChCopLineInfo(const CLineStyle& style, const std::string& shadowId, const std::string& startId,
                             const std::string& endId)
    : m_secondWay(style.direction > 0 && style.direction % 2 == 0 && style.direction <= 8),
      m_pen(style.style),
      m_width(style.width),
      m_color(style.color),
      m_shadowId(shadowId),
      m_startId(startId),
      m_endId(endId) {}

bool ChCopLineInfo::IsEqual(const ChCop& other) const {
  const auto* o = dynamic_cast<const ChCopLineInfo*>(&other);
  return o && o->m_secondWay == m_secondWay && o->m_pen == m_pen && IsNearlyEqual(o->m_width, m_width) &&
         o->m_color == m_color && o->m_shadowId == m_shadowId && o->m_startId == m_startId && o->m_endId == m_endId;
}

bool ChCopLineInfo::Write(StyleWriteContext& context, xmlNodePtr section, std::string_view indent) const {
  xmlNodePtr element = AppendRecord(context, section, "lineInfo", indent);
  context.SetAttribute(element, "direction", m_secondWay ? "lb2rt" : "lt2rb");
  context.SetAttribute(element, "style", ZT4::PenWord(m_pen));
  context.SetRealAttribute(element, "width", m_width);
  xmlAddChild(element, context.WriteColor("color", m_color));
  if (!m_shadowId.empty()) context.SetAttribute(element, "shadowInfoRef", m_shadowId);
  if (!m_startId.empty()) context.SetAttribute(element, "startArrowInfoRef", m_startId);
  if (!m_endId.empty()) context.SetAttribute(element, "endArrowInfoRef", m_endId);
  return true;
}

}  // namespace ZT4_WRITE

namespace ZT4 {

void CArw::Read(CStyleReadContext& context) {
  if (!Node()) return;
  m_arrow.arrowKind = 1;
  context.ReadRealAttribute(Node(), "@height", m_arrow.height);
  context.ReadRealAttribute(Node(), "@length", m_arrow.length);
  context.ReadRealAttribute(Node(), "@offset", m_arrow.offset);
}

void CLin::Read(CStyleReadContext& context) {
  if (!Node()) {
    m_shadow = context.shadows.Default();
    width = 1.0 / 144;
    style = LINE_SOLID;
    direction = 0;
    color = 0;
    lineKind = 2;
    if (CArw* arrow = context.arrows.Default()) startArrow = endArrow = arrow->Arrow();
    members = 127;
    return;
  }
  m_shadow = context.Ref(context.shadows, Node(), "@shadowInfoRef", true);
  std::string word;
  if (context.ReadKeyword(Node(), "@direction", word)) {
    direction = word == "lb2rt" ? 2 : 1;
    members |= M_DIRECTION;
  }
  if (context.ReadKeyword(Node(), "@style", word)) {
    PenOf(word, style);
    members |= M_STYLE;
  }
  double read = 0;
  if (context.ReadRealAttribute(Node(), "@width", read) && read >= 0) {
    width = read;
    members |= M_WIDTH;
  }
  if (context.ReadColor(Node(), "color", color)) members |= M_COLOR;
  for (auto [path, arrow, bit] : {std::tuple{"@startArrowInfoRef", &startArrow, M_START_ARROW},
                                  std::tuple{"@endArrowInfoRef", &endArrow, M_END_ARROW}}) {
    if (!context.SelectFirst(Node(), path)) continue;
    if (CArw* record = context.Ref(context.arrows, Node(), path, true)) *arrow = record->Arrow();
    members |= bit;
  }
  lineKind = 2;
  members |= M_LINE_KIND;
  if (CLin* fallback = context.lines.Default(); fallback && fallback != this) CompleteFrom(*fallback, 0);
}

}  // namespace ZT4
