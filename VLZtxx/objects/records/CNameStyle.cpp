#include "VLZtxx/records/CNameStyle.h"

std::span<const vlx::CFieldRule<CNameStyle>> CNameStyle::Fields() {
  using namespace vlx;
  static constexpr CFieldRule<CNameStyle> kFields[] = {
      Field1<&CNameStyle::nameFormat>(M_NAME_FORMAT),
  };
  return kFields;
}
