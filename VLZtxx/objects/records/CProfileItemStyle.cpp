#include "VLZtxx/records/CProfileItemStyle.h"

std::span<const vlx::CFieldRule<CProfileItemStyle>> CProfileItemStyle::Fields() {
  using namespace vlx;
  static constexpr CFieldRule<CProfileItemStyle> kFields[] = {
      Field1<&CProfileItemStyle::mergeColumns>(M_MERGE_COLUMNS),
      Field1<&CProfileItemStyle::param>(M_PARAM),
      Field1<&CProfileItemStyle::labelFill>(M_LABEL_FILL),
      Field1<&CProfileItemStyle::valueFill>(M_VALUE_FILL),
      Field1<&CProfileItemStyle::value>(M_VALUE),
      Field1<&CProfileItemStyle::iconBefore, field::Identity>(M_ICON_BEFORE),
      Field1<&CProfileItemStyle::iconAfter, field::Identity>(M_ICON_AFTER),
      Field1<&CProfileItemStyle::hideField>(M_HIDE_FIELD),
      Field1<&CProfileItemStyle::iconBeforeStyle, field::Split<field::Ignore, field::Exact>>(M_ICON_BEFORE_STYLE),
      Field1<&CProfileItemStyle::iconBeforeShadow, field::Split<field::Ignore, field::Exact>>(M_ICON_BEFORE_SHADOW),
      Field1<&CProfileItemStyle::iconAfterStyle, field::Split<field::Ignore, field::Exact>>(M_ICON_AFTER_STYLE),
      Field1<&CProfileItemStyle::iconAfterShadow, field::Split<field::Ignore, field::Exact>>(M_ICON_AFTER_SHADOW),
  };
  return kFields;
}

namespace {
struct NestedPlace {
  CNestedProp CProfileItemStyle::*prop;
  LONG bit;
};
constexpr NestedPlace kNested[] = {
    {&CProfileItemStyle::iconBeforeStyle, CProfileItemStyle::M_ICON_BEFORE_STYLE},
    {&CProfileItemStyle::iconBeforeShadow, CProfileItemStyle::M_ICON_BEFORE_SHADOW},
    {&CProfileItemStyle::iconAfterStyle, CProfileItemStyle::M_ICON_AFTER_STYLE},
    {&CProfileItemStyle::iconAfterShadow, CProfileItemStyle::M_ICON_AFTER_SHADOW},
};
}  // namespace

void CProfileItemStyle::Intersect(const CProfileItemStyle& other) {
  CStyleRecord::Intersect(other);
  for (const NestedPlace& place : kNested) {
    XProperty* own = (this->*place.prop).get();
    XProperty* theirs = (other.*place.prop).get();
    if (!own || !theirs) continue;
    own->Intersect(*theirs);
    if (own->GetMembers() == 0) members &= ~place.bit;
  }
}

void CProfileItemStyle::CompleteFrom(const CProfileItemStyle& other) {
  const LONG add = other.members & ~members;
  CopyFields(other, add & ~kNestedMembers);
  for (const NestedPlace& place : kNested) {
    XProperty* own = (this->*place.prop).get();
    XProperty* theirs = (other.*place.prop).get();
    if (own && theirs) own->CompleteFrom(*theirs, 0);
  }
  members |= add & kAllMembers;
}
