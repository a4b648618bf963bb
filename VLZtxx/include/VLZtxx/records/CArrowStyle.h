#pragma once
// One arrow end of a line; no mask. Lengths in inches.
#include <cstdint>

class CArrowStyle {
public:
  int32_t arrowKind = 0;  // 0 no arrow, 1 an arrow with the three dimensions below
  double height = 0.0;    // across the line
  double length = 0.0;    // along the line
  double offset = 0.0;    // from the line's end

  friend bool operator==(const CArrowStyle& a, const CArrowStyle& b);
};
