#pragma once
// A line cap drawn as a figure at a line's end, sized in multiples of the pen width.
#include "platform/gdi/GdiplusTypes.h"

namespace Gdiplus {

class CustomLineCap {
public:
  virtual ~CustomLineCap() = default;
  virtual CustomLineCap* Clone() const = 0;
  Status GetLastStatus() const { return Ok; }
};

}  // namespace Gdiplus
