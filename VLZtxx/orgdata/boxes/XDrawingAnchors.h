#pragma once
// What a drawing needs of the objects it may be anchored to (a sub-chart, a box, the chart's
// sub-chart design) and of the chart that lists it. Sub-charts, boxes and the sub-chart design
// implement XDrawingBind (through vlx::CDrawingBind); the chart implements XDrawingHost.
#include "platform/Types.h"
#include "vlx/XObj.h"

class XChDrawing;
class XIterator;

namespace vlx {

class XDrawingBind : public virtual XObj {
public:
  // The drawings anchored here, in the order they were anchored.
  virtual void AddAnchoredDrawing(XChDrawing* drawing) = 0;
  virtual void RemoveAnchoredDrawing(XChDrawing* drawing) = 0;
  virtual void EnumAnchoredDrawings(XIterator** drawings) = 0;
};

class XDrawingHost : public virtual XObj {
public:
  // Moves the drawing to the end of the bound list (bound) or of the free list; nothing when it
  // is not listed.
  virtual void MoveDrawingToList(XChDrawing* drawing, bool bound) = 0;
};

}  // namespace vlx
