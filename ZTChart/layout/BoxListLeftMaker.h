#pragma once

#include "ZTChart/layout/BranchStyle.h"
#include "layout/BoxListMaker.h"

namespace nsLayout {

// "Box List Left": the list left of the stem.
class CBoxListLeftMaker : public CBoxListMaker {
public:
  explicit CBoxListLeftMaker(IContour* box) : CBoxListMaker(box, ebsBoxListLeft) {}
  bool IsCenter() override { return false; }
  bool IsLeft() override { return true; }
};

}  // namespace nsLayout
