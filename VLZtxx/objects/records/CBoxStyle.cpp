#include "VLZtxx/records/CBoxStyle.h"

std::span<const vlx::CFieldRule<CBoxStyle>> CBoxStyle::Fields() {
  using namespace vlx;
  static constexpr CFieldRule<CBoxStyle> kFields[] = {
      Field1<&CBoxStyle::shape>(M_SHAPE),
      Field1<&CBoxStyle::background>(M_BACKGROUND),
      Field1<&CBoxStyle::style>(M_STYLE),
      Field1<&CBoxStyle::lineColor>(M_LINE_COLOR),
      Field1<&CBoxStyle::lineStyle>(M_LINE_STYLE),
  };
  return kFields;
}
