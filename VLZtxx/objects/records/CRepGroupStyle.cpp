#include "VLZtxx/records/CRepGroupStyle.h"

std::span<const vlx::CFieldRule<CRepGroupStyle>> CRepGroupStyle::Fields() {
  using namespace vlx;
  static constexpr CFieldRule<CRepGroupStyle> kFields[] = {
      Field1<&CRepGroupStyle::groupParam>(M_GROUP_PARAM),
      Field1<&CRepGroupStyle::includeCount>(M_INCLUDE_COUNT),
      Field1<&CRepGroupStyle::groupParam3>(M_GROUP_PARAM3),
      Field1<&CRepGroupStyle::groupParam4>(M_GROUP_PARAM4),
  };
  return kFields;
}
