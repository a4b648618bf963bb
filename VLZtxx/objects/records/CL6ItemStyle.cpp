#include "VLZtxx/records/CL6ItemStyle.h"

std::span<const vlx::CFieldRule<CL6ItemStyle>> CL6ItemStyle::Fields() {
  using namespace vlx;
  static constexpr CFieldRule<CL6ItemStyle> kFields[] = {
      Field<CL6ItemStyle, Member<&CL6ItemStyle::itemFlags, field::Part<F_LABEL_SHOWN>>>(M_LABEL_SHOWN),
      Field<CL6ItemStyle, Member<&CL6ItemStyle::itemFlags, field::Part<0x2000>>>(M_FLAG13),
      Field<CL6ItemStyle, Member<&CL6ItemStyle::itemFlags, field::Part<0x1000>>>(M_FLAG12),
      Field1<&CL6ItemStyle::itemRef, field::Identity>(M_ITEM_REF),
      Field1<&CL6ItemStyle::itemObject, field::Identity>(M_ITEM_OBJECT),
      Field<CL6ItemStyle, Member<&CL6ItemStyle::itemFlags, field::Part<F_TRUNCATED>>>(M_TRUNCATED),
      Field<CL6ItemStyle, Member<&CL6ItemStyle::itemFlags, field::Part<F_FLAG16_CLEAR>>>(M_FLAG16),
  };
  return kFields;
}
