#include "styles/SpaceInfo.h"

#include "styles/CStyleReadContext.h"
#include "styles/StyleWriteContext.h"

namespace {

struct Spacing {
  const char* name;
  double CSpacingStyle::*field;
  LONG bit;
};
constexpr Spacing kSpacings[] = {
    {"topSpacing", &CSpacingStyle::topSpacing, CSpacingStyle::M_TOP_SPACING},
    {"bottomSpacing", &CSpacingStyle::bottomSpacing, CSpacingStyle::M_BOTTOM_SPACING},
    {"horizSpacing", &CSpacingStyle::horizSpacing, CSpacingStyle::M_HORIZ_SPACING},
    {"vertSpacing", &CSpacingStyle::vertSpacing, CSpacingStyle::M_VERT_SPACING},
    {"grpDistance", &CSpacingStyle::grpDistance, CSpacingStyle::M_GRP_DISTANCE},
};

}  // namespace

namespace ZT4_WRITE {

bool ChCopSpaceInfo::IsEqual(const ChCop& other) const {
  const auto* o = dynamic_cast<const ChCopSpaceInfo*>(&other);
  if (!o || !IsNearlyEqualPair(o->m_minSize, m_minSize)) return false;
  for (const Spacing& s : kSpacings)
    if (!IsNearlyEqual(o->m_spacing.*s.field, m_spacing.*s.field)) return false;
  return true;
}

bool ChCopSpaceInfo::Write(StyleWriteContext& context, xmlNodePtr section, std::string_view indent) const {
  xmlNodePtr element = AppendRecord(context, section, "spaceInfo", indent);
  context.SetRealAttribute(element, "boxMinWidth", m_minSize.first);
  context.SetRealAttribute(element, "boxMinHeight", m_minSize.second);
  for (const Spacing& s : kSpacings) context.SetRealAttribute(element, s.name, m_spacing.*s.field);
  return true;
}

}  // namespace ZT4_WRITE

namespace ZT4 {

void CSpc::Read(CStyleReadContext& context) {
  if (!Node()) {
    topSpacing = bottomSpacing = horizSpacing = grpDistance = 11.0 / 72;
    vertSpacing = 7.0 / 72;
    members = 31;
    return;
  }
  const std::string at = "@";
  for (const Spacing& s : kSpacings) {
    double value = 0;
    if (context.ReadRealAttribute(Node(), (at + s.name).c_str(), value) && value >= 0) {
      this->*s.field = value;
      members |= s.bit;
    }
  }
  CSpc* fallback = context.spaces.Default();
  if (fallback == this) fallback = nullptr;
  double value = 0;
  m_minSize = fallback ? fallback->m_minSize : m_minSize;
  if (context.ReadRealAttribute(Node(), "@boxMinWidth", value) && value >= 0) m_minSize.first = value;
  if (context.ReadRealAttribute(Node(), "@boxMinHeight", value) && value >= 0) m_minSize.second = value;
  if (fallback) CompleteFrom(*fallback, 0);
}

}  // namespace ZT4
