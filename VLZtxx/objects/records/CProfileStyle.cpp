#include "VLZtxx/records/CProfileStyle.h"

std::span<const vlx::CFieldRule<CProfileStyle>> CProfileStyle::Fields() {
  using namespace vlx;
  static constexpr CFieldRule<CProfileStyle> kFields[] = {
      Field1<&CProfileStyle::profileType>(M_PROFILE_TYPE),
      Field1<&CProfileStyle::flags, field::Part<1u << 0>>(M_SHOW_GRID),
      Field1<&CProfileStyle::flags, field::Part<1u << 1>>(M_EXCLUDE_FROM_SELECTOR),
      Field1<&CProfileStyle::flags, field::Part<1u << 2>>(M_TOP_BOX_PROFILE),
      Field1<&CProfileStyle::flags, field::Part<1u << 3>>(M_COMPOSITE_ROWS),
      Field1<&CProfileStyle::flags, field::Part<1u << 4>>(M_FIXED_WIDTH_COLUMNS),
      Field1<&CProfileStyle::flags, field::Part<1u << 5>>(M_COMPOSITE_OPTION),
      Field1<&CProfileStyle::flags, field::Part<1u << 6>>(M_PROFILE_OPTION),
      Field1<&CProfileStyle::htmlProfile>(M_HTML_PROFILE),
      Field1<&CProfileStyle::auxValue>(M_AUX_VALUE),
      Field1<&CProfileStyle::profileIds>(M_PROFILE_IDS),
  };
  return kFields;
}

namespace {
bool SameType(const CProfileStyle& a, const CProfileStyle& b) {
  return (a.members & b.members & CProfileStyle::M_PROFILE_TYPE) && a.profileType == b.profileType;
}
}  // namespace

void CProfileStyle::Intersect(const CProfileStyle& other) {
  CStyleRecord::Intersect(other);
  if (!(members & M_PROFILE_TYPE)) members = 0;
}

bool CProfileStyle::IsEqual(const CProfileStyle& other) const {
  return SameType(*this, other) && CStyleRecord::IsEqual(other);
}

void CProfileStyle::CompleteFrom(const CProfileStyle& other) {
  if (SameType(*this, other))
    CStyleRecord::CompleteFrom(other);
  else if (!(members & M_PROFILE_TYPE))
    *this = other;
}
