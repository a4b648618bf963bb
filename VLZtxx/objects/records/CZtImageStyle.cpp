#include "VLZtxx/records/CZtImageStyle.h"

namespace {
using Micro = vlx::field::Within<1e-6>;
}  // namespace

std::span<const vlx::CFieldRule<CZtImageStyle>> CZtImageStyle::Fields() {
  using namespace vlx;
  static constexpr CFieldRule<CZtImageStyle> kFields[] = {
      Field<CZtImageStyle, Member<&CZtImageStyle::sizeMode>, Member<&CZtImageStyle::scale, Micro>, Member<&CZtImageStyle::rect, Micro>>(M_SIZE),
      Field1<&CZtImageStyle::keepAspectRatio>(M_KEEP_ASPECT_RATIO),
      Field1<&CZtImageStyle::align>(M_ALIGN),
      Field1<&CZtImageStyle::style>(M_STYLE),
      Field1<&CZtImageStyle::lineColor>(M_LINE_COLOR),
      Field1<&CZtImageStyle::lineStyle>(M_LINE_STYLE),
      Field1<&CZtImageStyle::background>(M_BACKGROUND),
  };
  return kFields;
}
