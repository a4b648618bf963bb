#include "VLZtxx/records/CGroupLayout.h"

std::span<const vlx::CFieldRule<CGroupLayout>> CGroupLayout::Fields() {
  using namespace vlx;
  static constexpr CFieldRule<CGroupLayout> kFields[] = {
      Field1<&CGroupLayout::groupStyle>(M_GROUP_STYLE),
      Field1<&CGroupLayout::groupParam1>(M_GROUP_PARAM1),
      Field1<&CGroupLayout::groupParam2>(M_GROUP_PARAM2),
  };
  return kFields;
}
