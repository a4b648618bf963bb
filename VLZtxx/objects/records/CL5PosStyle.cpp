#include "objects/records/CL5PosStyle.h"

std::span<const vlx::CFieldRule<CL5PosStyle>> CL5PosStyle::Fields() {
  using namespace vlx;
  static constexpr CFieldRule<CL5PosStyle> kFields[] = {
      Field1<&CL5PosStyle::layout, field::Identity>(M_LAYOUT),
  };
  return kFields;
}
