#include "VLZtxx/records/CShadowStyle.h"

#include "objects/records/CStoredForm.h"

#include <cmath>

namespace {
constexpr LONG kStyleOnly = 0x1;
constexpr LONG kAllButHilite = 0x1F;
}  // namespace

LONG CShadowStyle::GetActiveMembers() const {
  if (!(members & M_STYLE) || style == SHADOW_NONE) return kStyleOnly;
  if (style < 0) return kAllMembers;
  if ((style >= SHADOW_DROP && style <= SHADOW_POINT_LIGHT_DROP) || style == SHADOW_LINE) return kAllButHilite;
  return kAllMembers;
}

void CShadowStyle::SetDisplacement(double x, double y) {
  offsetHorizontal = std::fabs(x);
  offsetVertical = std::fabs(y);
  if (x < 0 && y < 0)
    direction = SHADOW_LEFT_UP;
  else if (x < 0)
    direction = SHADOW_LEFT_DOWN;
  else if (y < 0)
    direction = SHADOW_RIGHT_UP;
  else
    direction = SHADOW_RIGHT_DOWN;
}

std::pair<double, double> CShadowStyle::GetDisplacement() const {
  const bool left = direction == SHADOW_LEFT_DOWN || direction == SHADOW_LEFT_UP;
  const bool up = direction == SHADOW_LEFT_UP || direction == SHADOW_RIGHT_UP;
  return {left ? -offsetHorizontal : offsetHorizontal, up ? -offsetVertical : offsetVertical};
}

std::span<const vlx::CFieldRule<CShadowStyle>> CShadowStyle::Fields() {
  using namespace vlx;
  static constexpr CFieldRule<CShadowStyle> kFields[] = {
      Field1<&CShadowStyle::style>(M_STYLE),
      Field1<&CShadowStyle::offsetHorizontal, field::Near>(M_OFFSET_HORIZONTAL),
      Field1<&CShadowStyle::offsetVertical, field::Near>(M_OFFSET_VERTICAL),
      Field1<&CShadowStyle::direction>(M_DIRECTION),
      Field1<&CShadowStyle::shadowColor>(M_SHADOW_COLOR),
      Field1<&CShadowStyle::hiliteColor>(M_HILITE_COLOR),
  };
  return kFields;
}

namespace {
using StoredCShadowStyle =
    vlx::CStoredForm<&CShadowStyle::members, &CShadowStyle::style, &CShadowStyle::offsetHorizontal,
                     &CShadowStyle::offsetVertical, &CShadowStyle::direction, &CShadowStyle::shadowColor,
                     &CShadowStyle::hiliteColor>;
}  // namespace

size_t CShadowStyle::StoredSize() { return StoredCShadowStyle::kSize; }
void CShadowStyle::WriteStored(CByteWriter& out) const { StoredCShadowStyle::Write(out, *this); }
bool CShadowStyle::ReadStored(const BYTE* data, size_t length) { return StoredCShadowStyle::Read(data, length, *this); }
