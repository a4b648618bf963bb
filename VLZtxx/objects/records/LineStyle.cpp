#include "objects/records/LineStyle.h"

bool operator==(const CArrowStyle& a, const CArrowStyle& b) {
  if (a.arrowKind != b.arrowKind) return false;
  switch (a.arrowKind) {
    case 0:
      return true;
    case 1:
      return IsNearlyEqual(a.height, b.height) && IsNearlyEqual(a.length, b.length) && IsNearlyEqual(a.offset, b.offset);
    default:
      return false;
  }
}

bool CLineStyle::SameField(int bit, const CLineStyle& other, vlx::EFieldTest test) const {
  switch (bit) {
    case BIT_STYLE: return style == other.style;
    case BIT_DIRECTION: return direction == other.direction;
    case BIT_COLOR: return color == other.color;
    // Intersecting keeps a width only when it is exactly the same.
    case BIT_WIDTH: return test == vlx::EFieldTest::Equality ? IsNearlyEqual(width, other.width) : width == other.width;
    case BIT_START_ARROW: return startArrow == other.startArrow;
    case BIT_END_ARROW: return endArrow == other.endArrow;
    case BIT_LINE_KIND: return lineKind == other.lineKind;
  }
  return true;
}

void CLineStyle::CopyField(int bit, const CLineStyle& other) {
  switch (bit) {
    case BIT_STYLE: style = other.style; break;
    case BIT_DIRECTION: direction = other.direction; break;
    case BIT_COLOR: color = other.color; break;
    case BIT_WIDTH: width = other.width; break;
    case BIT_START_ARROW: startArrow = other.startArrow; break;
    case BIT_END_ARROW: endArrow = other.endArrow; break;
    case BIT_LINE_KIND: lineKind = other.lineKind; break;
  }
}
