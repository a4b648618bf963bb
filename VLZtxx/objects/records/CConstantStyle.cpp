#include "VLZtxx/records/CConstantStyle.h"

std::span<const vlx::CFieldRule<CConstantStyle>> CConstantStyle::Fields() {
  using namespace vlx;
  static constexpr CFieldRule<CConstantStyle> kFields[] = {
      Field1<&CConstantStyle::value>(M_VALUE),
      Field1<&CConstantStyle::valueType>(M_VALUE_TYPE),
  };
  return kFields;
}
