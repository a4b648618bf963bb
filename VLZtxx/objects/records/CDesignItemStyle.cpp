#include "VLZtxx/records/CDesignItemStyle.h"

#include "objects/records/CStoredForm.h"

std::span<const vlx::CFieldRule<CDesignItemStyle>> CDesignItemStyle::Fields() {
  using namespace vlx;
  static constexpr CFieldRule<CDesignItemStyle> kFields[] = {
      Field1<&CDesignItemStyle::designCode>(M_DESIGN_CODE),
      Field1<&CDesignItemStyle::designParam>(M_DESIGN_PARAM),
  };
  return kFields;
}

void CDesignItemStyle::CompleteFrom(const CDesignItemStyle& other) {
  if (!(other.members & M_DESIGN_CODE) || (members & M_DESIGN_CODE)) return;
  members = other.members & kAllMembers;
  CopyFields(other, kAllMembers);
}

bool CDesignItemStyle::IsEqual(const CDesignItemStyle& other) const {
  if (members != other.members) return false;
  return !(members & M_DESIGN_CODE) || (designCode == other.designCode && designParam == other.designParam);
}

void CDesignItemStyle::CopyMasked(const CDesignItemStyle& other, LONG mask) {
  members &= ~mask;
  if (!(mask & M_DESIGN_CODE)) return;
  members = mask & kAllMembers;
  CopyFields(other, kAllMembers);
}

namespace {
using StoredCDesignItemStyle =
    vlx::CStoredForm<&CDesignItemStyle::members, &CDesignItemStyle::designCode, &CDesignItemStyle::designParam>;
}  // namespace

size_t CDesignItemStyle::StoredSize() { return StoredCDesignItemStyle::kSize; }
void CDesignItemStyle::WriteStored(CByteWriter& out) const { StoredCDesignItemStyle::Write(out, *this); }
bool CDesignItemStyle::ReadStored(const BYTE* data, size_t length) {
  return StoredCDesignItemStyle::Read(data, length, *this);
}
