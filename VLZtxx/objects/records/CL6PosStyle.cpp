#include "VLZtxx/records/CL6PosStyle.h"

std::span<const vlx::CFieldRule<CL6PosStyle>> CL6PosStyle::Fields() {
  using namespace vlx;
  static constexpr CFieldRule<CL6PosStyle> kFields[] = {
      Field1<&CL6PosStyle::layout, field::Identity>(M_LAYOUT),
      Field1<&CL6PosStyle::layout2, field::Identity>(M_LAYOUT2),
  };
  return kFields;
}
