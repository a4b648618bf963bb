#include "VLZtxx/records/CSubTitleStyle.h"

std::span<const vlx::CFieldRule<CSubTitleStyle>> CSubTitleStyle::Fields() {
  using namespace vlx;
  static constexpr CFieldRule<CSubTitleStyle> kFields[] = {
      Field1<&CSubTitleStyle::width, field::Near>(M_WIDTH),
  };
  return kFields;
}
