#include "VLZtxx/records/CBranchLayout.h"

#include "objects/records/CStoredForm.h"

std::span<const vlx::CFieldRule<CBranchLayout>> CBranchLayout::Fields() {
  using namespace vlx;
  static constexpr CFieldRule<CBranchLayout> kFields[] = {
      Field1<&CBranchLayout::branchOption>(M_BRANCH_OPTION),
      Field1<&CBranchLayout::style>(M_STYLE),
      Field1<&CBranchLayout::displacement, field::Near>(M_DISPLACEMENT),
  };
  return kFields;
}

CBranchLayout::EAlign CBranchLayout::GetAlignment() const {
  switch (style) {
    case 1:
    case 4: return ALIGN_RIGHT;
    case 2:
    case 5: return ALIGN_LEFT;
    default: return ALIGN_CENTER;
  }
}

namespace {
using StoredCBranchLayout = vlx::CStoredForm<&CBranchLayout::members, &CBranchLayout::branchOption,
                                             &CBranchLayout::style, &CBranchLayout::displacement>;
}  // namespace

size_t CBranchLayout::StoredSize() { return StoredCBranchLayout::kSize; }
void CBranchLayout::WriteStored(CByteWriter& out) const { StoredCBranchLayout::Write(out, *this); }
bool CBranchLayout::ReadStored(const BYTE* data, size_t length) {
  return StoredCBranchLayout::Read(data, length, *this);
}
