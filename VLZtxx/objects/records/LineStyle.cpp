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

bool CLineStyle::SameField(LONG member, const CLineStyle& other, vlx::EFieldTest test) const {
  switch (member) {
    case M_STYLE: return style == other.style;
    case M_DIRECTION: return direction == other.direction;
    case M_COLOR: return color == other.color;
    // Intersecting keeps a width only when it is exactly the same.
    case M_WIDTH: return test == vlx::EFieldTest::Equality ? IsNearlyEqual(width, other.width) : width == other.width;
    case M_START_ARROW: return startArrow == other.startArrow;
    case M_END_ARROW: return endArrow == other.endArrow;
    case M_LINE_KIND: return lineKind == other.lineKind;
  }
  return true;
}

void CLineStyle::CopyField(LONG member, const CLineStyle& other) {
  switch (member) {
    case M_STYLE: style = other.style; break;
    case M_DIRECTION: direction = other.direction; break;
    case M_COLOR: color = other.color; break;
    case M_WIDTH: width = other.width; break;
    case M_START_ARROW: startArrow = other.startArrow; break;
    case M_END_ARROW: endArrow = other.endArrow; break;
    case M_LINE_KIND: lineKind = other.lineKind; break;
  }
}
