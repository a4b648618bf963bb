#include "VLZtxx/records/CPosLayout.h"

#include "objects/records/CStoredForm.h"

std::span<const vlx::CFieldRule<CPosLayout>> CPosLayout::Fields() {
  using namespace vlx;
  static constexpr CFieldRule<CPosLayout> kFields[] = {
      Field1<&CPosLayout::posCode>(M_POS_CODE),
      Field<CPosLayout, Member<&CPosLayout::flags, field::Part<F_BOX_FLAGS>>>(M_BOX_FLAGS),
      Field<CPosLayout, Member<&CPosLayout::flags, field::Part<F_LAYOUT_FLAG>>>(M_LAYOUT_FLAG),
      Field<CPosLayout, Member<&CPosLayout::flags, field::Part<F_HIDDEN>>>(M_HIDDEN),
      Field<CPosLayout, Member<&CPosLayout::flags, field::Part<F_PICTURE_HIDDEN>>>(M_PICTURE_HIDDEN),
      Field<CPosLayout, Member<&CPosLayout::flags, field::Part<F_AUTO_WIDTH>>>(M_AUTO_WIDTH),
      Field<CPosLayout, Member<&CPosLayout::flags, field::Part<F_AUTO_HEIGHT>>>(M_AUTO_HEIGHT),
      Field<CPosLayout, Member<&CPosLayout::flags, field::Part<F_COLLAPSED>>>(M_COLLAPSED),
      Field<CPosLayout, Member<&CPosLayout::flags, field::Part<F_LOCKED>>>(M_LOCKED),
      Field<CPosLayout, Member<&CPosLayout::flags, field::Part<F_FREE_FORM>>>(M_FREE_FORM),
      Field<CPosLayout, Member<&CPosLayout::flags, field::Part<F_MULTI_RECORD>>>(M_MULTI_RECORD),
      Field<CPosLayout, Member<&CPosLayout::flags, field::Part<F_FIXED_SIZE>>>(M_FIXED_SIZE),
      Field1<&CPosLayout::minSize, field::Near>(M_MIN_SIZE),
      Field1<&CPosLayout::boxDisplacement, field::Near>(M_BOX_DISPLACEMENT),
      Field1<&CPosLayout::posCode2>(M_POS_CODE2),
  };
  return kFields;
}

namespace {
using StoredCPosLayout = vlx::CStoredForm<&CPosLayout::members, &CPosLayout::posCode, &CPosLayout::flags,
                                          &CPosLayout::minSize, &CPosLayout::boxDisplacement, &CPosLayout::posCode2>;
}  // namespace

size_t CPosLayout::StoredSize() { return StoredCPosLayout::kSize; }
void CPosLayout::WriteStored(CByteWriter& out) const { StoredCPosLayout::Write(out, *this); }
bool CPosLayout::ReadStored(const BYTE* data, size_t length) { return StoredCPosLayout::Read(data, length, *this); }
