#include "VLZtxx/records/CFieldDefStyle.h"

#include "objects/records/CStoredForm.h"

std::span<const vlx::CFieldRule<CFieldDefStyle>> CFieldDefStyle::Fields() {
  using namespace vlx;
  static constexpr CFieldRule<CFieldDefStyle> kFields[] = {
      Field1<&CFieldDefStyle::schema>(M_SCHEMA),
      Field1<&CFieldDefStyle::owner>(M_OWNER),
      Field1<&CFieldDefStyle::flags, field::Part<1u << 0>>(M_FLAG0),
      Field1<&CFieldDefStyle::flags, field::Part<1u << 1>>(M_FLAG1),
      Field1<&CFieldDefStyle::flags, field::Part<1u << 2>>(M_FLAG2),
      Field1<&CFieldDefStyle::flags, field::Part<1u << 3>>(M_HYPERLINKED),
      Field1<&CFieldDefStyle::flags, field::Part<1u << 4>>(M_FLAG4),
      Field1<&CFieldDefStyle::flags, field::Part<1u << 5>>(M_MULTI_RECORDS_FIELD),
      Field1<&CFieldDefStyle::flags, field::Part<1u << 6>>(M_PRIMARY_EMAIL),
  };
  return kFields;
}

namespace {
using StoredCFieldDefStyle =
    vlx::CStoredForm<&CFieldDefStyle::members, &CFieldDefStyle::schema, &CFieldDefStyle::owner, &CFieldDefStyle::flags>;
}  // namespace

size_t CFieldDefStyle::StoredSize() { return StoredCFieldDefStyle::kSize; }
void CFieldDefStyle::WriteStored(CByteWriter& out) const { StoredCFieldDefStyle::Write(out, *this); }
bool CFieldDefStyle::ReadStored(const BYTE* data, size_t length) {
  return StoredCFieldDefStyle::Read(data, length, *this);
}
