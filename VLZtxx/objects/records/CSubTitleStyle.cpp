#include "VLZtxx/records/CSubTitleStyle.h"

#include "objects/records/CStoredForm.h"

std::span<const vlx::CFieldRule<CSubTitleStyle>> CSubTitleStyle::Fields() {
  using namespace vlx;
  static constexpr CFieldRule<CSubTitleStyle> kFields[] = {
      Field1<&CSubTitleStyle::width, field::Near>(M_WIDTH),
  };
  return kFields;
}

namespace {
using StoredCSubTitleStyle = vlx::CStoredForm<&CSubTitleStyle::members, &CSubTitleStyle::width>;
}  // namespace

size_t CSubTitleStyle::StoredSize() { return StoredCSubTitleStyle::kSize; }
void CSubTitleStyle::WriteStored(CByteWriter& out) const { StoredCSubTitleStyle::Write(out, *this); }
bool CSubTitleStyle::ReadStored(const BYTE* data, size_t length) {
  return StoredCSubTitleStyle::Read(data, length, *this);
}
