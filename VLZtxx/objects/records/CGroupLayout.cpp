#include "VLZtxx/records/CGroupLayout.h"

#include "objects/records/CStoredForm.h"

std::span<const vlx::CFieldRule<CGroupLayout>> CGroupLayout::Fields() {
  using namespace vlx;
  static constexpr CFieldRule<CGroupLayout> kFields[] = {
      Field1<&CGroupLayout::groupStyle>(M_GROUP_STYLE),
      Field1<&CGroupLayout::groupParam1>(M_GROUP_PARAM1),
      Field1<&CGroupLayout::groupParam2>(M_GROUP_PARAM2),
  };
  return kFields;
}

namespace {
using StoredCGroupLayout = vlx::CStoredForm<&CGroupLayout::members, &CGroupLayout::groupStyle,
                                            &CGroupLayout::groupParam1, &CGroupLayout::groupParam2>;
}  // namespace

size_t CGroupLayout::StoredSize() { return StoredCGroupLayout::kSize; }
void CGroupLayout::WriteStored(CByteWriter& out) const { StoredCGroupLayout::Write(out, *this); }
bool CGroupLayout::ReadStored(const BYTE* data, size_t length) { return StoredCGroupLayout::Read(data, length, *this); }
