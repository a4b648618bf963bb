#pragma once

#include "ZTChart/layout/BranchStyle.h"
#include "layout/OneColumnMaker.h"

namespace nsLayout {

// "One Column Center": the children centred under the box, the line on their left.
class COneColumnRightCenterMaker : public COneColumnMaker {
public:
  explicit COneColumnRightCenterMaker(IContour* box) : COneColumnMaker(box, ebsOneColumnCenter) {}
  bool IsCenter() override { return true; }
  bool IsLeft() override { return false; }
  bool IsEdge() override { return false; }
  bool AlignByBox() override { return true; }
};

}  // namespace nsLayout
