#include <cmath>

#include "ZTChart/layout/DoLayout.h"

namespace nsLayout {

int ToLayoutUnits(double inches) {
  if (std::isnan(inches))
    return 0;
  if (inches > kMaxLayoutInches)
    inches = kMaxLayoutInches;
  if (inches < -kMaxLayoutInches)
    inches = -kMaxLayoutInches;
  return static_cast<int>(std::floor(inches * 144.0 + 0.5));
}

int SizeToLayoutUnits(double inches) { return inches > 0.0 ? ToLayoutUnits(inches) : 0; }

}  // namespace nsLayout
