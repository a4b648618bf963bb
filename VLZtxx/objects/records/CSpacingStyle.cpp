#include "VLZtxx/records/CSpacingStyle.h"

#include "objects/records/CStoredForm.h"

std::span<const vlx::CFieldRule<CSpacingStyle>> CSpacingStyle::Fields() {
  using namespace vlx;
  static constexpr CFieldRule<CSpacingStyle> kFields[] = {
      Field1<&CSpacingStyle::topSpacing, field::Near>(M_TOP_SPACING),
      Field1<&CSpacingStyle::bottomSpacing, field::Near>(M_BOTTOM_SPACING),
      Field1<&CSpacingStyle::horizSpacing, field::Near>(M_HORIZ_SPACING),
      Field1<&CSpacingStyle::vertSpacing, field::Near>(M_VERT_SPACING),
      Field1<&CSpacingStyle::grpDistance, field::Near>(M_GRP_DISTANCE),
  };
  return kFields;
}

namespace {
using StoredCSpacingStyle =
    vlx::CStoredForm<&CSpacingStyle::members, &CSpacingStyle::topSpacing, &CSpacingStyle::bottomSpacing,
                     &CSpacingStyle::horizSpacing, &CSpacingStyle::vertSpacing, &CSpacingStyle::grpDistance>;
}  // namespace

size_t CSpacingStyle::StoredSize() { return StoredCSpacingStyle::kSize; }
void CSpacingStyle::WriteStored(CByteWriter& out) const { StoredCSpacingStyle::Write(out, *this); }
bool CSpacingStyle::ReadStored(const BYTE* data, size_t length) {
  return StoredCSpacingStyle::Read(data, length, *this);
}
