#include "VLZtxx/records/CFieldValStyle.h"

std::span<const vlx::CFieldRule<CFieldValStyle>> CFieldValStyle::Fields() {
  using namespace vlx;
  static constexpr CFieldRule<CFieldValStyle> kFields[] = {
      Field1<&CFieldValStyle::value>(M_VALUE),
      Field1<&CFieldValStyle::excludeFromCalculations>(M_EXCLUDE_FROM_CALCULATIONS),
  };
  return kFields;
}
