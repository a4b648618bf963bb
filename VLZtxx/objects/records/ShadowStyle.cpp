#include "objects/records/ShadowStyle.h"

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
  if (x < 0 && y < 0) direction = SHADOW_LEFT_UP;
  else if (x < 0) direction = SHADOW_LEFT_DOWN;
  else if (y < 0) direction = SHADOW_RIGHT_UP;
  else direction = SHADOW_RIGHT_DOWN;
}

std::pair<double, double> CShadowStyle::GetDisplacement() const {
  const bool left = direction == SHADOW_LEFT_DOWN || direction == SHADOW_LEFT_UP;
  const bool up = direction == SHADOW_LEFT_UP || direction == SHADOW_RIGHT_UP;
  return {left ? -offsetHorizontal : offsetHorizontal, up ? -offsetVertical : offsetVertical};
}

bool CShadowStyle::SameField(LONG member, const CShadowStyle& other, vlx::EFieldTest) const {
  switch (member) {
    case M_STYLE: return style == other.style;
    case M_OFFSET_HORIZONTAL: return IsNearlyEqual(offsetHorizontal, other.offsetHorizontal);
    case M_OFFSET_VERTICAL: return IsNearlyEqual(offsetVertical, other.offsetVertical);
    case M_DIRECTION: return direction == other.direction;
    case M_SHADOW_COLOR: return shadowColor == other.shadowColor;
    case M_HILITE_COLOR: return hiliteColor == other.hiliteColor;
  }
  return true;
}

void CShadowStyle::CopyField(LONG member, const CShadowStyle& other) {
  switch (member) {
    case M_STYLE: style = other.style; break;
    case M_OFFSET_HORIZONTAL: offsetHorizontal = other.offsetHorizontal; break;
    case M_OFFSET_VERTICAL: offsetVertical = other.offsetVertical; break;
    case M_DIRECTION: direction = other.direction; break;
    case M_SHADOW_COLOR: shadowColor = other.shadowColor; break;
    case M_HILITE_COLOR: hiliteColor = other.hiliteColor; break;
  }
}
