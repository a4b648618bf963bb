#include "VLZtxx/records/CNameStyle.h"

#include "objects/records/CStoredForm.h"

std::span<const vlx::CFieldRule<CNameStyle>> CNameStyle::Fields() {
  using namespace vlx;
  static constexpr CFieldRule<CNameStyle> kFields[] = {
      Field1<&CNameStyle::nameFormat>(M_NAME_FORMAT),
  };
  return kFields;
}

namespace {
using StoredCNameStyle = vlx::CStoredForm<&CNameStyle::members, &CNameStyle::nameFormat>;
}  // namespace

size_t CNameStyle::StoredSize() { return StoredCNameStyle::kSize; }
void CNameStyle::WriteStored(CByteWriter& out) const { StoredCNameStyle::Write(out, *this); }
bool CNameStyle::ReadStored(const BYTE* data, size_t length) { return StoredCNameStyle::Read(data, length, *this); }
