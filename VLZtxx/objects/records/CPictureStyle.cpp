#include "VLZtxx/records/CPictureStyle.h"

std::span<const vlx::CFieldRule<CPictureStyle>> CPictureStyle::Fields() {
  using namespace vlx;
  static constexpr CFieldRule<CPictureStyle> kFields[] = {
      Field1<&CPictureStyle::placement, field::Part<F_STRETCHED>>(M_STRETCHED),
      Field1<&CPictureStyle::placement, field::Part<F_PERCENT>>(M_PERCENT),
      Field1<&CPictureStyle::placement, field::Part<kAlignment>>(M_ALIGNMENT),
      Field1<&CPictureStyle::targetSize, field::Near>(M_TARGET_SIZE),
  };
  return kFields;
}

CPictureStyle CPictureStyle::FromFill(const CBackground& fill) {
  CPictureStyle style(kAllMembers);
  style.placement = fill.imageFlags & (F_STRETCHED | F_PERCENT | kAlignment);
  if (!(fill.imageFlags & F_PERCENT)) style.targetSize = fill.imageSize;
  style.color = fill.color;
  style.members |= M_COLOR;
  return style;
}
