#pragma once
// Fitting a picture into a rectangle with its proportions kept: as large as fits, centred on the
// axis it does not fill. One rule for every drawing function, so that a picture of the
// rectangle's own proportions fills it.
#include "platform/gdi/GdiGeometry.h"

namespace imgkit {

// Rounds by adding 0.5 and truncating; values outside 32 bits become INT32_MIN.
LONG RoundHalfUp(double value);
// Null picture sizes (below 0.0001) give an empty rectangle.
CRect FitCentred(const CRect& rect, double width, double height);

}  // namespace imgkit
