#pragma once

#include "ZTChart/layout/BranchStyle.h"
#include "layout/BoxListMaker.h"

namespace nsLayout {

// "Box List Right": the list right of the stem.
class CBoxListRightMaker : public CBoxListMaker {
public:
  explicit CBoxListRightMaker(IContour* box) : CBoxListMaker(box, ebsBoxListRight) {}
  bool IsCenter() override { return false; }
  bool IsLeft() override { return false; }
};

}  // namespace nsLayout
