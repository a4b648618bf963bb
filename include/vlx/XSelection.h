#pragma once
// The selection a selection copy reads: the chart view's selection, or a builder that selects
// for itself. The copy asks for the sub-chart and the selected objects, has the rectangle and
// binding of each copied drawing recomputed, and tells of every object it leaves out.
#include "platform/Types.h"
#include "vlx/XChDrawing.h"
#include "vlx/XIterator.h"
#include "vlx/XObj.h"
#include "vlx/XPtr.h"

class XChSubChart;

class XSelection : public virtual vlx::XObj {
public:
  virtual XChSubChart* getSubChart() = 0;  // no reference
  virtual XPtr<XIterator> getIterator() = 0;
  // Both are told whether the drawing stays without the box it is bound to.
  virtual LONG recalcBind(XChDrawing* drawing, bool withoutBox) = 0;
  virtual CDRect recalcRect(XChDrawing* drawing, bool withoutBox) = 0;
  // An object the copy leaves out; false makes the copy fail.
  virtual bool notifyIgnore(vlx::XObj* object) = 0;
};
