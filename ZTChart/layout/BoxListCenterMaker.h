#pragma once

#include "ZTChart/layout/BranchStyle.h"
#include "layout/BoxListMaker.h"

namespace nsLayout {

// "Box List": the list centred under the stem.
class CBoxListCenterMaker : public CBoxListMaker {
public:
  explicit CBoxListCenterMaker(IContour* box) : CBoxListMaker(box, ebsBoxList) {}
  bool IsCenter() override { return true; }
  bool IsLeft() override { return false; }
};

}  // namespace nsLayout
