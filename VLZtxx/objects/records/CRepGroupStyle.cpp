#include "VLZtxx/records/CRepGroupStyle.h"

#include "objects/records/CStoredForm.h"

std::span<const vlx::CFieldRule<CRepGroupStyle>> CRepGroupStyle::Fields() {
  using namespace vlx;
  static constexpr CFieldRule<CRepGroupStyle> kFields[] = {
      Field1<&CRepGroupStyle::groupParam>(M_GROUP_PARAM),
      Field1<&CRepGroupStyle::includeCount>(M_INCLUDE_COUNT),
      Field1<&CRepGroupStyle::groupParam3>(M_GROUP_PARAM3),
      Field1<&CRepGroupStyle::groupParam4>(M_GROUP_PARAM4),
  };
  return kFields;
}

namespace {
using StoredCRepGroupStyle =
    vlx::CStoredForm<&CRepGroupStyle::members, &CRepGroupStyle::groupParam, &CRepGroupStyle::includeCount,
                     &CRepGroupStyle::groupParam3, &CRepGroupStyle::groupParam4>;
}  // namespace

size_t CRepGroupStyle::StoredSize() { return StoredCRepGroupStyle::kSize; }
void CRepGroupStyle::WriteStored(CByteWriter& out) const { StoredCRepGroupStyle::Write(out, *this); }
bool CRepGroupStyle::ReadStored(const BYTE* data, size_t length) {
  return StoredCRepGroupStyle::Read(data, length, *this);
}
