#include "VLZtxx/records/CLSItemStyle.h"

std::span<const vlx::CFieldRule<CLSItemStyle>> CLSItemStyle::Fields() {
  using namespace vlx;
  static constexpr CFieldRule<CLSItemStyle> kFields[] = {
      Field<CLSItemStyle, Member<&CLSItemStyle::itemFlags, field::Part<0x8000>>>(M_FLAG15),
      Field<CLSItemStyle, Member<&CLSItemStyle::itemFlags, field::Part<0x4000>>>(M_FLAG14),
      Field<CLSItemStyle, Member<&CLSItemStyle::itemFlags, field::Part<0x2000>>>(M_FLAG13),
      Field<CLSItemStyle, Member<&CLSItemStyle::itemFlags, field::Part<0x1000>>>(M_FLAG12),
      Field<CLSItemStyle, Member<&CLSItemStyle::itemFlags, field::Part<kItemCode>>>(M_ITEM_CODE),
      Field1<&CLSItemStyle::itemParam>(M_ITEM_PARAM),
      Field1<&CLSItemStyle::itemPair, field::Near>(M_ITEM_PAIR),
      Field1<&CLSItemStyle::itemValue>(M_ITEM_VALUE),
  };
  return kFields;
}
