#include "styles/ShadowInfo.h"

#include <cmath>

#include "styles/CStyleReadContext.h"
#include "styles/StyleWriteContext.h"
#include "values/MarkupKeywords.h"

namespace {

constexpr ZT4::Keyword kStyles[] = {
    {"none", 0}, {"drop", 1}, {"cont", 2}, {"diff", 3}, {"point", 4},
    {"rline", 5}, {"sline", 6}, {"raised", 7}, {"sunken", 8}, {"line", 9},
};

constexpr double kDefaultOffset = 1.0 / 18;

bool same(const CShadowStyle& a, const CShadowStyle& b) {
  return a.style == b.style && IsNearlyEqual(a.offsetHorizontal, b.offsetHorizontal) &&
         IsNearlyEqual(a.offsetVertical, b.offsetVertical) && a.direction == b.direction &&
         a.shadowColor == b.shadowColor && a.hiliteColor == b.hiliteColor;
}

// An offset out of range stands for the default distance, with its sign.
double offsetOf(double value) { return std::fabs(value) > 100 ? std::copysign(kDefaultOffset, value) : value; }

}  // namespace

namespace ZT4_WRITE {

ChCopShadowInfo::ChCopShadowInfo(const CShadowStyle& style) : m_style(0) {
  if (style.style == SHADOW_NONE) return;
  m_style.style = style.style;
  m_style.offsetHorizontal = style.offsetHorizontal;
  m_style.offsetVertical = style.offsetVertical;
  m_style.direction = style.direction;
  m_style.shadowColor = style.shadowColor;
  m_style.hiliteColor = style.hiliteColor;
}

bool ChCopShadowInfo::IsEqual(const ChCop& other) const {
  const auto* record = dynamic_cast<const ChCopShadowInfo*>(&other);
  return record && same(record->m_style, m_style);
}

bool ChCopShadowInfo::Write(StyleWriteContext& context, xmlNodePtr section, std::string_view indent) const {
  xmlNodePtr element = AppendRecord(context, section, "shadowInfo", indent);
  context.SetAttribute(element, "style", ZT4::WordOf(kStyles, m_style.style, "none"));
  xmlAddChild(element, context.WriteColor("shadowColor", m_style.shadowColor));
  xmlAddChild(element, context.WriteColor("hiliteColor", m_style.hiliteColor));
  xmlNodePtr offset = context.CreateElement("offset");
  const bool left = m_style.direction == SHADOW_LEFT_DOWN || m_style.direction == SHADOW_LEFT_UP;
  const bool up = m_style.direction == SHADOW_LEFT_UP || m_style.direction == SHADOW_RIGHT_UP;
  context.SetRealAttribute(offset, "x", left ? -m_style.offsetHorizontal : m_style.offsetHorizontal);
  context.SetRealAttribute(offset, "y", up ? -m_style.offsetVertical : m_style.offsetVertical);
  xmlAddChild(element, offset);
  return true;
}

}  // namespace ZT4_WRITE

namespace ZT4 {

bool CShd::Duplicate(XProperty** out) const {
  if (!XCreateProp(out, m_kind)) return false;
  if (out) (*out)->CopyFrom(*this);
  return true;
}

void CShd::Read(CStyleReadContext& context) {
  if (!Node()) {
    style = SHADOW_NONE;
    offsetHorizontal = offsetVertical = kDefaultOffset;
    direction = SHADOW_RIGHT_DOWN;
    shadowColor = 0;
    hiliteColor = 0xFFFFFF;
    members = 63;
    return;
  }
  std::string word;
  if (context.ReadKeyword(Node(), "@style", word)) {
    LONG value = 0;
    ValueOf(kStyles, word, value);
    style = static_cast<EShadowStyle>(value);
    members |= M_STYLE;
  }
  double x = 101, y = 101;
  context.ReadRealAttribute(Node(), "ztml:offset/@x", x);
  context.ReadRealAttribute(Node(), "ztml:offset/@y", y);
  x = offsetOf(x);
  y = offsetOf(y);
  direction = x < 0 && y < 0 ? SHADOW_LEFT_UP : x < 0 ? SHADOW_LEFT_DOWN : y < 0 ? SHADOW_RIGHT_UP : SHADOW_RIGHT_DOWN;
  offsetHorizontal = std::fabs(x);
  offsetVertical = std::fabs(y);
  members |= M_OFFSET_HORIZONTAL | M_OFFSET_VERTICAL | M_DIRECTION;
  if (context.ReadColor(Node(), "shadowColor", shadowColor)) members |= M_SHADOW_COLOR;
  if (context.ReadColor(Node(), "hiliteColor", hiliteColor)) members |= M_HILITE_COLOR;
  if (CShd* fallback = context.shadows.Default(); fallback && fallback != this) CompleteFrom(*fallback, 0);
}

}  // namespace ZT4
