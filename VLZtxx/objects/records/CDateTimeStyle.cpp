#include "VLZtxx/records/CDateTimeStyle.h"

std::span<const vlx::CFieldRule<CDateTimeStyle>> CDateTimeStyle::Fields() {
  using namespace vlx;
  static constexpr CFieldRule<CDateTimeStyle> kFields[] = {
      Field1<&CDateTimeStyle::dateTimeFormat>(M_DATE_TIME_FORMAT),
  };
  return kFields;
}
